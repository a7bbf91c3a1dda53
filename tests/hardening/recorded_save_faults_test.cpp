// A save that failed in a recorded game fails the same way in its replay: the same message on
// the same screen, though the replay's own directory would have taken the save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "frontend_support/recording/recording_format.h"
#include "frontend_support/recording/recording_front_end.h"
#include "frontend_support/recording/replay_front_end.h"
#include "hardening_run.h"
#include "life/main_loop.h"
#include "scratch_mount.h"

namespace wex::test_support {
namespace {

namespace fs = std::filesystem;

// Two saves as T, each refused and passed with Enter, then the menu once more.
constexpr std::string_view kTwoSaves = "8\nT\n\n8\nT\n\n";

// A game a few days in, played through the given front end; its transcript.
std::string playSaves(FrontEnd& frontEnd, HeadlessFrontEnd& screen) {
    std::string transcript;
    screen.onShow([&](const Screen& shown) { transcript += shown.output(); });
    Console console(frontEnd);
    console.seedRandom(4242);
    console.setScreenMode(12);
    GameState state;
    applyNewGameValues(state);
    state.playerName = "Edna";
    state.daysOld = 41;
    try {
        mainLoop(state, console);
    } catch (const ProgramEnd&) {       // the replay's keys ran out
    } catch (const ScriptExhausted&) {  // the recorded game's keys ran out
    }
    screen.onShow(nullptr);
    return transcript;
}

std::size_t countOf(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

struct SaveFault {
    const char* what;
    // Lays the fault out in the current directory; false when this user cannot. An immutable
    // file goes into `held`, which takes its flag off again.
    std::function<bool(const Sandbox&, std::optional<ImmutableFile>& held)> layOut;
    std::string message;
};

const std::vector<SaveFault> kSaveFaults = {
    {"a save that may not be replaced",
     [](const Sandbox&, std::optional<ImmutableFile>& held) {
         writeFileBytes("T.DAT", saveBytes({7, 0, 0, 5}));
         // Root writes through permission bits, but not into an immutable file.
         if (geteuid() != 0) {
             fs::permissions("T.DAT", fs::perms(0444));
             return true;
         }
         held.emplace("T.DAT");
         return held->set();
     },
     "Permission denied"},
    {"a directory under the save's name",
     [](const Sandbox&, std::optional<ImmutableFile>&) { return fs::create_directory("T.DAT"); },
     "Path/File access error"},
    {"a FIFO under the save's name",
     [](const Sandbox&, std::optional<ImmutableFile>&) { return mkfifo("T.DAT", 0644) == 0; },
     "Path/File access error"},
    {"a link under the save's name",
     [](const Sandbox& sandbox, std::optional<ImmutableFile>&) {
         fs::create_symlink(sandbox.outside() / "X.DAT", "T.DAT");
         return true;
     },
     "Path/File access error"},
};

TEST(RecordedSaveFaults, ASaveThatFailedFailsTheSameWayInItsReplay) {
    for (const SaveFault& fault : kSaveFaults) {
        SCOPED_TRACE(fault.what);
        Sandbox sandbox;
        std::optional<ImmutableFile> held;
        if (!fault.layOut(sandbox, held)) {
            std::cout << "[ SKIPPED  ] " << fault.what << ": this user cannot lay it out\n";
            continue;
        }
        const auto before = treeOf(sandbox.game());
        HeadlessFrontEnd keys;
        keys.type(kTwoSaves);
        std::string lines = recordingHeader("test", 1);
        RecordingFrontEnd recorder(keys, [&](const std::string& line) { lines += line; });
        const std::string original = playSaves(recorder, keys);
        ASSERT_EQ(countOf(original, "\n" + fault.message + "\n"), 2u) << original;
        EXPECT_EQ(countOf(original, "Exit(y/n)?"), 0u);
        EXPECT_EQ(treeOf(sandbox.game()), before);
        const std::string failed = failedLine(FileAction::Replace, "T.DAT", fault.message);
        EXPECT_EQ(countOf(lines, failed), 2u) << lines;

        // The replay plays in a directory of its own that would take any save.
        const fs::path scratch = sandbox.root() / "scratch";
        fs::create_directory(scratch);
        fs::current_path(scratch);
        const Recording recording = parseRecording(lines);
        HeadlessFrontEnd screen;
        ReplayFrontEnd replay(screen, recording, std::nullopt);
        EXPECT_EQ(playSaves(replay, screen), original);
        EXPECT_EQ(namesHere(), std::vector<std::string>{}) << "the replay wrote no file";
        EXPECT_EQ(treeOf(sandbox.game()), before);
    }
}

}  // namespace
}  // namespace wex::test_support
