// The text stream takes the termination signals only while it waits: a signal in the middle
// of a save lets the save finish, rename and all, and the next wait ends the program through
// ProgramEnd with 128 plus the signal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/console.h"
#include "frontends/stream/stream_front_end.h"
#include "support/signalled_save.h"

namespace wex {
namespace {

TEST(StreamSignals, ASignalDuringASaveWaitsForItsEndAndEndsTheNextWait) {
    test_support::expectSignalsToWaitForTheSave([](int signal, std::string& report) {
        int input[2];
        if (pipe(input) != 0) report += "no pipe; ";  // kept open: only a signal ends the wait
        StreamFrontEnd frontEnd(input[0], fileno(std::tmpfile()));
        Console console(frontEnd);
        test_support::saveWhileSignalled(signal, report);
        console.readText("NAME");
    });
}

}  // namespace
}  // namespace wex
