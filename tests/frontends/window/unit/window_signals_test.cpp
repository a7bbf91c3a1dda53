// The window holds the termination signals in every thread but its signal watch: a signal in
// the middle of a save lets the save finish, rename and all, and the watch wakes the next
// wait, which ends the program through ProgramEnd with 128 plus the signal.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "frontends/window/console_fonts.h"
#include "frontends/window/window_front_end.h"
#include "support/child_process.h"
#include "support/signalling_files.h"
#include "support/temp_dir.h"

namespace wex {
namespace {

TEST(WindowSignals, ASignalDuringASaveWaitsForItsEndAndEndsTheNextWait) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGRTMIN}) {
        testing::TempDir dir;
        const auto end = testing::runInChild([signal](std::string& report) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
            WindowFrontEnd frontEnd(loadScreenFonts());
            testing::saveWhileSignalled(signal, report);
            while (frontEnd.waitKey(std::nullopt)) {
            }
            report += "the wait went on; ";
        });
        EXPECT_EQ(end.report, "") << signal;
        EXPECT_EQ(end.how, "exit " + std::to_string(128 + signal)) << signal;
        EXPECT_EQ(testing::namesHere(), std::vector<std::string>{"ANN.DAT"}) << signal;
    }
}

}  // namespace
}  // namespace wex
