// The window holds the termination signals in every thread but its signal watch: a signal in
// the middle of a save lets the save finish, rename and all, and the watch wakes the next
// wait, which ends the program through ProgramEnd with 128 plus the signal.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "frontends/window/console_fonts.h"
#include "frontends/window/window_front_end.h"
#include "support/signalled_save.h"

namespace wex {
namespace {

TEST(WindowSignals, ASignalDuringASaveWaitsForItsEndAndEndsTheNextWait) {
    test_support::expectSignalsToWaitForTheSave([](int signal, std::string& report) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        WindowFrontEnd frontEnd(loadScreenFonts(), WindowScaling::Fit);
        test_support::saveWhileSignalled(signal, report);
        while (frontEnd.waitKey(std::nullopt)) {
        }
    });
}

}  // namespace
}  // namespace wex
