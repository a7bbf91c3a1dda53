/*
 * Runs the start of the game on typed keys to pin down what the file name PLUMTOAST does. With a
 * PLUMTOAST.DAT that holds the record of kUnlockToken it gives the lottery start; with other
 * contents the game asks for a name as usual, or stops if the length word is too large. Files,
 * keys and screen mode are set up before startGame runs, and the tests then read the state, the
 * transcript, the screen and the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/program_end.h"
#include "life/unlock_token.h"
#include "startup/start_game.h"
#include "startup_run.h"

namespace wex {
namespace {

using test_support::fileBytes;
using test_support::RunEnd;
using test_support::StartupRun;
using test_support::textRecordBytes;
using test_support::writeFileBytes;

constexpr const char* kLotteryMessage = "ALRIGHT! YOU WON 100,000 FROM THE LOTTERY!";
constexpr const char* kNamePrompt = "Alright, whats your name?";

// Answers the first question with L and the next with the file name, and types nothing more, so
// the run stops at whatever prompt follows.
RunEnd openFileIn(StartupRun& run, const std::string& name) {
    run.console.setScreenMode(12);
    run.keys.type("L\n" + name + "\n");
    return run.run([&] { startGame(run.state, run.console); });
}

TEST(StartupCheat, TheUnlockFileTurnsTheCheatCodeIntoTheLotteryStart) {
    for (const std::string code : {"PLUMTOAST", "plumtoast", "PlumToast"}) {
        StartupRun run;
        writeFileBytes(run.file("PLUMTOAST.DAT"), textRecordBytes(kUnlockToken));
        // The last newline answers the lottery message; the keys then run out at the question
        // checked on row 10.
        run.keys.type("L\n" + code + "\n\n");
        run.console.setScreenMode(12);
        EXPECT_TRUE(run.run([&] { startGame(run.state, run.console); }).scriptRanOut()) << code;
        EXPECT_NE(run.transcript.find(std::string("? ") + code + "\n" + kLotteryMessage + "\n\f"),
                  std::string::npos)
            << code;
        EXPECT_EQ(run.state.money, 999950) << code;
        // The lottery start skips the question for her name, so it stays empty.
        EXPECT_EQ(run.state.playerName, "") << code;
        // No new-game values: no health and no stock.
        for (auto member : test_support::kRecordFields) {
            if (member != &GameState::money) {
                EXPECT_EQ(run.state.*member, 0) << code;
            }
        }
        EXPECT_EQ(run.state.healthStatus, "ABOUT TO DIE") << code;
        EXPECT_EQ(run.shownRow(10), "WHAT DO YOU WANT TO DO?") << code;
        // Reading the token must leave the file as it was, so the code works again next time.
        EXPECT_EQ(fileBytes(run.file("PLUMTOAST.DAT")), textRecordBytes(kUnlockToken)) << code;
    }
}

TEST(StartupCheat, ANightTakenAtOnceAfterTheLotteryIsDeath) {
    StartupRun run;
    writeFileBytes(run.file("PLUMTOAST.DAT"), textRecordBytes(kUnlockToken));
    // The lottery's prompt, the bed, the two prompts of the morning, then GAME OVER.
    run.keys.type("L\nplumtoast\n\n5\nY\n\n\n\n");
    run.console.setScreenMode(12);
    const RunEnd end = run.run([&] { startGame(run.state, run.console); });
    EXPECT_TRUE(end.ended());
    EXPECT_EQ(end.status, kStatusNormal);
    // Two points for each missing kind of pill and one for the night.
    EXPECT_EQ(run.state.health, -5);
    EXPECT_EQ(run.countInTranscript("DUE TO YOUR POOR HEALTH YOU DIED"), 1u);
    EXPECT_EQ(run.countInTranscript("GAME OVER"), 1u);
}

TEST(StartupCheat, AnythingButTheTokenTakesTheNewGamePathSilently) {
    std::string changed = textRecordBytes(kUnlockToken);
    // The token starts at index 2, behind the two-byte length word, so this flips one bit of its
    // eighth byte and leaves the length alone.
    changed[9] = static_cast<char>(changed[9] ^ 0x01);
    // The length word still gives the token's own length, although 200 more bytes follow it.
    std::string longer = textRecordBytes(kUnlockToken) + std::string(200, '\x55');
    longer[3] = 'x';  // the token's second byte
    struct Case {
        const char* name;
        bool present;
        std::string bytes;
    };
    const Case cases[] = {
        {"one byte changed", true, changed},
        {"the token cut short", true, textRecordBytes(kUnlockToken.substr(0, 14))},
        {"the token and one byte more", true, textRecordBytes(std::string(kUnlockToken) + "\xFF")},
        {"an empty file", true, ""},
        {"a longer file with a changed token", true, longer},
        {"no file", false, ""},
    };
    for (const Case& c : cases) {
        StartupRun run;
        if (c.present) writeFileBytes(run.file("PLUMTOAST.DAT"), c.bytes);
        EXPECT_TRUE(openFileIn(run, "plumtoast").scriptRanOut()) << c.name;
        EXPECT_EQ(run.shownRow(2), "What file do you want to open? plumtoast") << c.name;
        EXPECT_EQ(run.shownRow(3), kNamePrompt) << c.name;
        EXPECT_EQ(run.countInTranscript("LOTTERY"), 0u) << c.name;
        // The new-game money comes after the name is given, and the keys ran out before that.
        EXPECT_EQ(run.state.money, 0) << c.name;
        // This covers the case without a file too: the attempt leaves an empty PLUMTOAST.DAT
        // behind, which matches its empty bytes.
        ASSERT_TRUE(std::filesystem::exists(run.file("PLUMTOAST.DAT"))) << c.name;
        EXPECT_EQ(fileBytes(run.file("PLUMTOAST.DAT")), c.bytes) << c.name;
    }
}

// There is no unlock file here, so the code falls through to the name question and the usual 50
// dollars.
TEST(StartupCheat, AFailedCheatGoesOnAsANewGame) {
    StartupRun run;
    run.keys.type("l\nPLUMTOAST\nEdna\n");
    run.keys.press("\n");
    run.console.setScreenMode(12);
    EXPECT_TRUE(run.run([&] { startGame(run.state, run.console); }).scriptRanOut());
    EXPECT_EQ(run.state.money, 50);
    EXPECT_EQ(run.state.playerName, "Edna");
    EXPECT_EQ(run.countInTranscript("Edna ? Kinda gay name"), 1u);
}

TEST(StartupCheat, ALengthWordOfTwoHundredEndsWithBadRecordLength) {
    StartupRun run;
    // The length word has its low byte first: C8 00 is 200. The zero byte is added as a
    // std::string because a plain literal would end at it.
    const std::string bytes = "\xC8" + std::string(1, '\0') + std::string(200, '\xB0');
    writeFileBytes(run.file("PLUMTOAST.DAT"), bytes);
    run.keys.type("L\nPLUMTOAST\n");
    run.keys.press("\n");
    run.console.setScreenMode(12);
    const RunEnd end = run.run([&] { startGame(run.state, run.console); });
    EXPECT_TRUE(end.ended());
    EXPECT_EQ(end.status, kStatusFatal);
    EXPECT_EQ(run.countInTranscript("\nBad record length in module "), 1u) << run.transcript;
    // The run must stop at the error and not fall back to a new game.
    EXPECT_EQ(run.countInTranscript(kNamePrompt), 0u);
    EXPECT_EQ(fileBytes(run.file("PLUMTOAST.DAT")), bytes);
}

TEST(StartupCheat, OtherNamesLoadAnOrdinarySaveFile) {
    StartupRun run;
    writeFileBytes(run.file("PLUMTOAST.DAT"), textRecordBytes(kUnlockToken));
    // One letter more than the code makes it an ordinary name, even with a valid unlock file in
    // place.
    EXPECT_TRUE(openFileIn(run, "PLUMTOASTS").scriptRanOut());
    EXPECT_EQ(run.state.money, 0);
    EXPECT_EQ(run.state.playerName, "PLUMTOASTS");
    EXPECT_TRUE(std::filesystem::exists(run.file("PLUMTOASTS.DAT")));
}

}  // namespace
}  // namespace wex
