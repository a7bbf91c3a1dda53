// Recordings through the real program: a game recorded in the text stream and replayed there
// gives the same transcript byte for byte, with the game's files kept apart from the player's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program/game_keys.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "transcript/run_program.h"

namespace wex {
namespace {

namespace fs = std::filesystem;
using testing::runWithInput;

std::string textOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::size_t entriesIn(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
}

// A directory of its own for the replays' scratch directories, so a test sees them go.
class Recordings : public ::testing::Test {
  protected:
    testing::TempDir dir;
    fs::path scratchRoot = dir.path() / "tmp";
    fs::path player = dir.path() / "player";

    void SetUp() override {
        fs::create_directory(scratchRoot);
        fs::create_directory(player);
        setenv("TMPDIR", scratchRoot.c_str(), 1);
    }
    void TearDown() override { unsetenv("TMPDIR"); }

    testing::ProgramRun replayIn(const fs::path& where, const fs::path& recording) {
        fs::current_path(where);
        return runWithInput(WEXHOLLOW_PROGRAM, "", {"--replay", recording.string()});
    }
};

TEST_F(Recordings, AWholeDayReplaysToTheSameTranscript) {
    const auto original = runWithInput(WEXHOLLOW_PROGRAM, testing::aDayWithBingoSavedAs("T"),
                                       {"--record", "day.rec", "--seed", "4711"});
    ASSERT_EQ(original.status, 0) << original.errors;
    ASSERT_NE(original.output.find("THE NEXT NUMBER IS.."), std::string::npos);
    ASSERT_NE(original.output.find("ANYWAY, TIME TO START A NEW DAY!"), std::string::npos);
    ASSERT_NE(original.output.find("Exit(y/n)?y"), std::string::npos);
    const std::string saved = testing::fileBytes(dir.path() / "T.DAT");

    // The player has another T.DAT now: the replay neither reads nor writes it.
    const std::string other(2820, '\x11');
    testing::writeFileBytes(player / "T.DAT", other);
    const auto replayed = replayIn(player, dir.path() / "day.rec");
    EXPECT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(replayed.errors, "");
    EXPECT_EQ(replayed.output, original.output);
    EXPECT_EQ(testing::fileBytes(player / "T.DAT"), other);
    EXPECT_EQ(entriesIn(player), 1u);
    EXPECT_EQ(entriesIn(scratchRoot), 0u) << "the scratch directory is gone";
    EXPECT_EQ(saved.size(), 2820u);
}

// Without --seed the recording keeps the clock's: the cards and the calls come out the same.
TEST_F(Recordings, AClockSeededGameReplaysTheSameCards) {
    const auto original = runWithInput(WEXHOLLOW_PROGRAM,
                                       testing::newGameThen("7\n2\n\n4\n" + std::string(40, '\n')),
                                       {"--record", "bingo.rec"});
    ASSERT_EQ(original.status, 0) << original.errors;
    ASSERT_NE(original.output.find("THE NEXT NUMBER IS.."), std::string::npos);
    const auto replayed = replayIn(player, dir.path() / "bingo.rec");
    EXPECT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(replayed.output, original.output);
}

TEST_F(Recordings, AGameThatBeganByLoadingASaveReplaysWhereTheSaveIsGone) {
    ASSERT_EQ(runWithInput(WEXHOLLOW_PROGRAM, testing::newGameThen("7\n3\n3\n1\n\n10\n5\n8\nGRAN\ny\n"))
                  .status,
              0);
    const auto original = runWithInput(WEXHOLLOW_PROGRAM, "\n\nL\nGRAN\n\n1\n\n8\nGRAN\ny\n",
                                       {"--record", "load.rec"});
    ASSERT_EQ(original.status, 0) << original.errors;
    ASSERT_NE(original.output.find("MONEY: 46 "), std::string::npos) << original.output;
    fs::remove(dir.path() / "GRAN.DAT");

    const auto replayed = replayIn(player, dir.path() / "load.rec");
    EXPECT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(replayed.output, original.output);
    EXPECT_EQ(entriesIn(player), 0u);
    EXPECT_EQ(entriesIn(scratchRoot), 0u);
}

// A recording that cannot be written stops; the game does not, and says so at its end.
TEST_F(Recordings, ARecordingThatCannotBeWrittenStopsButTheGameGoesOn) {
    const auto run = runWithInput(WEXHOLLOW_PROGRAM, testing::newGameThen("8\nT\ny\n"),
                                  {"--record", "/dev/full"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("Exit(y/n)?y"), std::string::npos);
    EXPECT_EQ(run.errors,
              "wexhollow: the recording '/dev/full' stops after line 0: No space left on device\n");
    EXPECT_TRUE(fs::exists(dir.path() / "T.DAT"));

    const auto refused = runWithInput(WEXHOLLOW_PROGRAM, "\n", {"--record", "no/such/dir/r"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output, "");
    EXPECT_EQ(refused.errors, "wexhollow: --record 'no/such/dir/r': No such file or directory\n");
}

struct Damage {
    const char* what;
    std::string (*damage)(const std::string& recording);
    std::string refusal;  // after "wexhollow: PATH "
};

TEST_F(Recordings, ADamagedOrNewerRecordingIsRefusedByItsLineBeforeAnythingIsPlayed) {
    ASSERT_EQ(runWithInput(WEXHOLLOW_PROGRAM, testing::newGameThen("8\nT\ny\n"), {"--record", "r"})
                  .status,
              0);
    const std::string good = textOf(dir.path() / "r");
    const auto lines = std::count(good.begin(), good.end(), '\n');
    const std::vector<Damage> cases = {
        {"cut short", [](const std::string& r) { return r.substr(0, r.size() - 3); },
         "line " + std::to_string(lines) + ": the line is cut short (no line end)"},
        {"a bad line",
         [](const std::string& r) {
             std::string damaged = r;
             damaged.replace(damaged.find("key 0 N\n"), 8, "key 0 NO\n");
             return damaged;
         },
         "line 7: 'NO' is not a key"},
        {"a newer version",
         [](const std::string& r) {
             return "wexhollow-recording 7" + r.substr(r.find('\n'));
         },
         "line 1: made by a newer recording format (version 7); this program reads version 1"},
        {"no recording at all", [](const std::string&) { return std::string("T.DAT\n"); },
         "line 1: not a Wexhollow recording"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path damaged = dir.path() / "damaged";
        testing::writeFileBytes(damaged, c.damage(good));
        const auto run = replayIn(player, damaged);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors, "wexhollow: " + damaged.string() + " " + c.refusal + "\n");
        EXPECT_EQ(entriesIn(scratchRoot), 0u);
    }
    const auto missing = replayIn(player, dir.path() / "missing");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.errors,
              "wexhollow: --replay '" + (dir.path() / "missing").string() +
                  "': No such file or directory\n");
}

}  // namespace
}  // namespace wex
