/*
 * Plays the birthday ending through goToBed and checks its screens, their timing and the unlock
 * file it leaves behind. The scenario logs each wait with its screen and its start on a virtual
 * clock, so a scene's length is the gap to the next wait and no real time passes. The file tests
 * look at PLUMTOAST.DAT in the scenario's own directory, which they may fill or block before the
 * run. Anything prepared there or on the keys must be in place before the ending starts, because
 * the run goes through to the program's end in one call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/program_end.h"
#include "life/night.h"
#include "life/unlock_token.h"
#include "life_scenario.h"
#include "support/file_bytes.h"

namespace wex {
namespace {

using test_support::fileBytes;
using test_support::LifeScenario;
using test_support::LifeWait;
using Rows = std::vector<std::string>;

constexpr const char* kCredits = "NOW FOR THE CREDITS...";

// Runs the ending the short way: a loaded game on its birthday that declines the bed.
test_support::RunEnd runEnding(LifeScenario& game, const std::string& name = "EDNA") {
    game.startNewGame(name);
    game.state.daysOld = 365;
    // "N" turns down the bed and the empty answer is the Enter at the credits prompt. The pauses
    // after that get no key and run out on the virtual clock.
    game.answer({"N", ""});
    return game.run([&] { goToBed(game.state, game.console); });
}

std::string unlockRecord() {
    // The explicit length 2 keeps the zero byte, at which a plain C string would end. With the
    // token's 15 bytes the record comes to 17.
    return std::string("\x0F\x00", 2) + std::string(kUnlockToken);
}

TEST(LifeEnding, TheBirthdayTextsComeFirstAndWaitForEnter) {
    LifeScenario game;
    const auto end = runEnding(game);
    EXPECT_TRUE(end.ended());
    const LifeWait* birthday = game.inputStartingWith(kCredits);
    ASSERT_NE(birthday, nullptr);
    EXPECT_EQ(birthday->screen,
              "CONGRATULATIONS YOUR 100 YEARS OLD!\n"
              "AND YOU JUST HAD A STROKE.\n"
              "TOLD YOU WOULD ONLY HAVE ONE YEAR, OH WELL.\n"
              "YOU HAD A GOOD RUN, NOT REALLY BUT WHO CARES.\n"
              "HOPE YOU HAD FUN YOU OLD HAG!\n"
              "NOW FOR THE CREDITS...");
}

// A screen and the seconds from its wait to the start of the next one.
struct Scene {
    std::string screen;
    double seconds;
};

TEST(LifeEnding, CreditsCastAndTheEndEachHoldTheirScreenForTheirTime) {
    LifeScenario game;
    const auto end = runEnding(game);
    ASSERT_TRUE(end.ended());
    EXPECT_EQ(end.status, kStatusNormal);
    EXPECT_EQ(end.reason, EndReason::Birthday);

    const std::vector<Scene> expected = {
        {"IDEA BY: QUILLMARSH", 3},
        {"CREATED BY: QUILLMARSH", 3},
        {"PROGRAMMED BY: QUILLMARSH", 3},
        {"ORIGINAL STORY BY: QUILLMARSH", 3},
        {"CREDITS BY: QUILLMARSH", 3},
        {"GAME TESTER: DUSKARROW", 3},
        {"SPECIAL THANKS TO QUILLMARSH", 3},
        {"CAST", 2},
        {"CAST\nGRANNY -EDNA", 1},
        {"CAST\nGRANNY -EDNA\nNARRATOR -QUILLMARSH", 1},
        {"CAST\nGRANNY -EDNA\nNARRATOR -QUILLMARSH\nTHAT GUY WHO ALWAYS WON BINGO -VORNHAGGLE", 3},
        {"THE END!", 3},
        {"NOW YOU CAN HAVE MORE MONEY!\nOPEN FILE AS (PLUMTOAST) TO UNLOCK CHEAT\nTHE FINAL END",
         1},
    };
    // After the credits prompt only timed pauses follow, then the program's end.
    const auto& waits = game.waits();
    std::size_t first = 0;
    while (first < waits.size() && waits[first].row != kCredits) ++first;
    // After the prompt come the 13 scenes and one more wait at the program's end, which gives the
    // last scene a successor to be timed against. Stopping here on a wrong count also keeps the
    // indexes below in range.
    ASSERT_EQ(waits.size(), first + 1 + expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const LifeWait& scene = waits[first + 1 + i];
        const LifeWait& next = waits[first + 2 + i];
        EXPECT_FALSE(scene.lineInput) << i;
        EXPECT_EQ(scene.screen, expected[i].screen) << i;
        EXPECT_NEAR(next.startedAt - scene.startedAt, expected[i].seconds, 0.1) << i;
    }
    // No key was pressed: the clock ran only through the pauses.
    EXPECT_EQ(game.keys.scriptedKeysLeft(), 0u);
    EXPECT_EQ(waits.back().screen, expected.back().screen);
}

TEST(LifeEnding, TheCastNamesHerByThePlayersName) {
    for (const std::string name : {"EDNA", "Mildred Q. Hobbs", ""}) {
        LifeScenario game;
        runEnding(game, name);
        bool found = false;
        for (const LifeWait& wait : game.waits()) {
            // The whole screen is compared, so this matches only the moment between her line and
            // the narrator's. An empty name leaves "GRANNY -".
            if (wait.screen == "CAST\nGRANNY -" + name) found = true;
        }
        EXPECT_TRUE(found) << name;
    }
}

// How long each timed screen of the ending stood, in order; the program's last
// look at the screen closes the final one.
std::vector<double> sceneLengths(const LifeScenario& game) {
    std::vector<double> lengths;
    const auto& waits = game.waits();
    for (std::size_t i = 0; i + 1 < waits.size(); ++i) {
        // A wait lasts until the next one starts, so the final entry has no length of its own and
        // the loop stops before it.
        if (!waits[i].lineInput) lengths.push_back(waits[i + 1].startedAt - waits[i].startedAt);
    }
    return lengths;
}

TEST(LifeEnding, AKeyPressedDuringTheCreditsCutsOnlyThatScreenShort) {
    LifeScenario untouched;
    runEnding(untouched);
    const std::vector<double> full = sceneLengths(untouched);

    LifeScenario hurried;
    hurried.startNewGame();
    hurried.state.daysOld = 365;
    // The keys are scripted directly because answer() types only at line inputs and could not
    // reach a pause. The two Enters serve the bed question and the credits prompt, and "x" comes
    // half a second into the first credit. Line inputs met while keys are left are not logged,
    // which does no harm here since sceneLengths skips them anyway.
    hurried.keys.type("N\n\n");
    hurried.keys.press("x", 0.5);
    const auto end = hurried.run([&] { goToBed(hurried.state, hurried.console); });
    EXPECT_TRUE(end.ended());
    const std::vector<double> lengths = sceneLengths(hurried);
    ASSERT_EQ(lengths.size(), full.size());
    EXPECT_NEAR(lengths[0], 0.5, 1e-6);
    // Full length for all the later screens shows that one pause used up the key.
    for (std::size_t i = 1; i < full.size(); ++i) EXPECT_NEAR(lengths[i], full[i], 1e-6) << i;
}

TEST(LifeEnding, WritesTheUnlockFileAsSeventeenBytesHoldingTheToken) {
    LifeScenario game;
    runEnding(game);
    const auto path = game.h.dir.path() / "PLUMTOAST.DAT";
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string bytes = fileBytes(path);
    EXPECT_EQ(bytes.size(), 17u);
    EXPECT_EQ(bytes, unlockRecord());
    // The token is made of bytes above 127 only.
    ASSERT_EQ(kUnlockToken.size(), 15u);
    // Read as unsigned char because, where char is signed, bytes above 127 would compare as
    // negative.
    for (unsigned char c : kUnlockToken) EXPECT_GT(c, 127);
}

TEST(LifeEnding, TheFrontEndKeepsTheUnlockFileOnceItIsWritten) {
    LifeScenario game;
    std::vector<std::string> kept;
    game.keys.onKeepFiles([&] { kept.push_back(fileBytes(game.h.dir.path() / "PLUMTOAST.DAT")); });
    runEnding(game);
    // A single entry holding the full record proves that the hook ran once, and only after the
    // write was complete.
    EXPECT_EQ(kept, std::vector<std::string>{unlockRecord()});
}

// The unlock file is written as the program ends; storage that refuses it is the fatal report.
TEST(LifeEnding, StorageThatRefusesTheUnlockFileIsTheFatalReport) {
    LifeScenario game;
    game.keys.onKeepFiles([] { throw ConsoleError("Device I/O error"); });
    game.keys.setRedirected(true);
    const auto end = runEnding(game);
    EXPECT_TRUE(end.ended());
    // The error thrown in the hook does not escape the run: it turns into a fatal status, with its
    // text in the output.
    EXPECT_EQ(end.status, kStatusFatal);
    EXPECT_NE(game.h.text().find("Device I/O error"), std::string::npos) << game.h.text();
}

TEST(LifeEnding, AnExistingUnlockFileChangesOnlyInItsFirstSeventeenBytes) {
    // The record is written over the start of the file without cutting the rest: 300 bytes keep
    // 300 - 17 = 283 of their own, while the 5 bytes of "SHORT" grow to 17.
    struct {
        std::string before;
        std::string after;
    } const cases[] = {
        {std::string(300, 'Q'), unlockRecord() + std::string(283, 'Q')},
        {"SHORT", unlockRecord()},
        {"", unlockRecord()},
        {std::string(17, '\xFF') + "TAIL", unlockRecord() + "TAIL"},
    };
    for (const auto& c : cases) {
        LifeScenario game;
        const auto path = game.h.dir.path() / "PLUMTOAST.DAT";
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the game runs.
        std::ofstream(path, std::ios::binary) << c.before;
        runEnding(game);
        EXPECT_EQ(fileBytes(path), c.after) << c.before.size();
    }
}

TEST(LifeEnding, AnUnwritableUnlockFileIsAFatalStop) {
    LifeScenario game;
    game.keys.setRedirected(true);
    // A directory under the file's name cannot be opened for writing, which forces the failure
    // whatever the user's rights are.
    std::filesystem::create_directory(game.h.dir.path() / "PLUMTOAST.DAT");
    const auto end = runEnding(game);
    EXPECT_TRUE(end.ended());
    EXPECT_EQ(end.status, kStatusFatal);
    // The money line came before the failure; the cheat's hint never did.
    EXPECT_NE(game.h.text().find("NOW YOU CAN HAVE MORE MONEY!"), std::string::npos);
    EXPECT_EQ(game.h.text().find("OPEN FILE AS"), std::string::npos);
}

}  // namespace
}  // namespace wex
