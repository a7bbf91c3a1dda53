// Whatever the player types as the name of a save, the game reads and writes only plain
// files of the current directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/program_end.h"
#include "core/record_file.h"
#include "hardening_run.h"
#include "life/main_loop.h"
#include "startup/start_game.h"

namespace wex::test_support {
namespace {

namespace fs = std::filesystem;

// What lies in the game's directory before each case: two links out of it and a pipe
// that would hang a reader.
void setUpTraps(const Sandbox& sandbox) {
    fs::create_symlink(sandbox.outside() / "X.DAT", "LINK.DAT");
    fs::create_symlink(sandbox.outside(), "DIRLINK.DAT");
    ASSERT_EQ(mkfifo("PIPE.DAT", 0644), 0);
}

const std::vector<std::string> kTraps{"DIRLINK.DAT", "LINK.DAT", "PIPE.DAT"};

std::vector<std::string> withTraps(std::vector<std::string> names) {
    names.insert(names.end(), kTraps.begin(), kTraps.end());
    std::sort(names.begin(), names.end());
    return names;
}

struct HostileName {
    std::string typed;
    std::string refusal;            // the console's message; empty when the name is fine
    std::vector<std::string> file;  // the file it names in the current directory, if any
};

// Typed keys: the line editor refuses a NUL and the control bytes, so those names arrive
// without them; 300 letters arrive as the 255 a line holds.
std::vector<HostileName> hostileNames(const Sandbox& sandbox) {
    return {
        {"..", "", {"...DAT"}},
        {"../x", "Bad file name", {}},
        {"../outside/x", "Bad file name", {}},
        {(sandbox.outside() / "x").string(), "Bad file name", {}},
        {"a/b", "Bad file name", {}},
        {"a\\b", "Bad file name", {}},
        {std::string("nul\0x", 5), "", {"NULX.DAT"}},
        {"ctl\x01\x7f\x1f"
         "x",
         "",
         {"CTLX.DAT"}},
        {std::string(300, 'a'), "Bad file name", {}},
        {"link", "Path/File access error", {}},
        {"dirlink", "Path/File access error", {}},
        {"pipe", "Path/File access error", {}},
    };
}

TEST(HostileNames, AtTheLoadPromptNothingOutsideTheDirectoryIsReadOrWritten) {
    Sandbox sandbox;
    for (const HostileName& name : hostileNames(sandbox)) {
        fs::remove_all(sandbox.game());
        fs::create_directory(sandbox.game());
        fs::current_path(sandbox.game());
        setUpTraps(sandbox);
        const auto around = sandbox.around();

        GameRun run;
        run.console.setScreenMode(12);
        run.keys.type("L\n" + name.typed + "\n");
        run.keys.press("\n");
        const RunEnd end = run.run([&] { startGame(run.state, run.console); });

        const std::string shown = testing::PrintToString(name.typed);
        if (name.refusal.empty()) {
            // Loaded from an empty file of that name: the game of zeros plays on.
            EXPECT_TRUE(end.scriptRanOut()) << shown;
            EXPECT_EQ(run.count("WHAT DO YOU WANT TO DO? "), 2u) << shown << run.transcript;
        } else {
            EXPECT_TRUE(end.ended()) << shown;
            EXPECT_EQ(end.status, kStatusFatal) << shown;
            EXPECT_EQ(run.count("\n" + name.refusal + " in module "), 1u) << run.transcript;
        }
        EXPECT_EQ(sandbox.around(), around) << shown;
        EXPECT_EQ(namesHere(), withTraps(name.file)) << shown;
        EXPECT_EQ(fs::file_size(sandbox.outside() / "X.DAT"), 14u) << shown;
    }
}

TEST(HostileNames, AtTheSavePromptTheGameGoesOnAndWritesOnlyHere) {
    Sandbox sandbox;
    setUpTraps(sandbox);
    const auto around = sandbox.around();
    std::vector<std::string> saved;
    for (const HostileName& name : hostileNames(sandbox)) {
        GameRun run;
        startNewGame(run);
        const auto before = saveRecords(run.state);
        // The Enter answers the refusal's prompt for Enter, or the exit question of a save that
        // worked.
        run.keys.type("8\n" + name.typed + "\n\n");
        const std::string shown = testing::PrintToString(name.typed);
        EXPECT_TRUE(run.run([&] { mainLoop(run.state, run.console); }).scriptRanOut()) << shown;

        if (name.refusal.empty()) {
            EXPECT_EQ(run.count("Exit(y/n)?"), 1u) << shown << run.transcript;
            EXPECT_EQ(fileBytes(name.file.front()), saveBytes(before)) << shown;
            saved.push_back(name.file.front());
        } else {
            EXPECT_EQ(run.count("\n" + name.refusal + "\n"), 1u) << shown << run.transcript;
            EXPECT_EQ(run.count("Exit(y/n)?"), 0u) << shown;
        }
        EXPECT_EQ(saveRecords(run.state), before) << shown;
        EXPECT_EQ(run.count("WHAT DO YOU WANT TO DO? "), 2u) << shown;
        EXPECT_EQ(sandbox.around(), around) << shown;
        EXPECT_EQ(namesHere(), withTraps(saved)) << shown;
        EXPECT_TRUE(fs::is_symlink("LINK.DAT") && fs::is_symlink("DIRLINK.DAT")) << shown;
    }
}

// Names that cannot be typed still cannot reach a file through the record files.
TEST(HostileNames, TheRecordFilesRefuseNulAndControlBytesThemselves) {
    Sandbox sandbox;
    const std::vector<float> values(23, 3.0f);
    for (const std::string& name :
         {std::string("A\0B.DAT", 7), std::string("\0", 1), std::string("A\nB.DAT"),
          std::string("A\x7f.DAT"), std::string("\x1b[2J.DAT"), std::string("..")}) {
        const std::string shown = testing::PrintToString(name);
        try {
            replaceNumberRecords(name, values);
            ADD_FAILURE() << "saved as " << shown;
        } catch (const ConsoleError& error) {
            EXPECT_STREQ(error.what(), "Bad file name") << shown;
        }
        try {
            RecordFile file(name);
            ADD_FAILURE() << "opened " << shown;
        } catch (const ConsoleError& error) {
            EXPECT_STREQ(error.what(), "Bad file name") << shown;
        }
        EXPECT_TRUE(namesHere().empty()) << shown;
    }
}

}  // namespace
}  // namespace wex::test_support
