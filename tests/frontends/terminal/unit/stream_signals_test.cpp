// The text stream takes the termination signals only while it waits: a signal in the middle
// of a save lets the save finish, rename and all, and the next wait ends the program through
// ProgramEnd with 128 plus the signal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "core/console.h"
#include "frontends/stream/stream_front_end.h"
#include "support/child_process.h"
#include "support/signalling_files.h"
#include "support/temp_dir.h"

namespace wex {
namespace {

TEST(StreamSignals, ASignalDuringASaveWaitsForItsEndAndEndsTheNextWait) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGRTMIN}) {
        testing::TempDir dir;
        const auto end = testing::runInChild([signal](std::string& report) {
            int input[2];
            if (pipe(input) != 0) report += "no pipe; ";  // kept open: only a signal ends the wait
            FILE* output = std::tmpfile();
            StreamFrontEnd frontEnd(input[0], fileno(output));
            Console console(frontEnd);
            testing::saveWhileSignalled(signal, report);
            console.readText("NAME");
            report += "the wait went on; ";
        });
        EXPECT_EQ(end.report, "") << signal;
        EXPECT_EQ(end.how, "exit " + std::to_string(128 + signal)) << signal;
        EXPECT_EQ(testing::namesHere(), std::vector<std::string>{"ANN.DAT"}) << signal;
    }
}

}  // namespace
}  // namespace wex
