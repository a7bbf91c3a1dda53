/*
 * Checks what saving writes to disk, what it asks, and how the game goes on after a save that
 * fails. Some tests call saveGame alone, others go through menu choice 8 of the main loop, and two
 * go through startGame, one to save a freshly started game and one to load a save back. Files are
 * read back as 23 numbers at fixed record offsets and compared with the state. Around that the
 * tests hold to a few rules: other bytes of an existing file survive, the state does not change,
 * and a failure leads back to the menu.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/program_end.h"
#include "life/main_loop.h"
#include "startup/save_file.h"
#include "startup/start_game.h"
#include "startup_run.h"

namespace wex {
namespace {

using test_support::describe;
using test_support::fileBytes;
using test_support::floatAt;
using test_support::kNewSaveFileLength;
using test_support::kRecordLength;
using test_support::recordFileBytes;
using test_support::RunEnd;
using test_support::savedNumbers;
using test_support::StartupRun;
using test_support::writeFileBytes;

// Two fields are written twice: the baking soda, 2, stands in records 6 and 19, and the meat, 1,
// in records 11 and 17. Loading takes the later of each pair, so both copies have to agree.
constexpr std::array<float, 23> kNewGameRecords{
    10, 0, 0, 50, 10, 2, 20, 3, 2, 1, 1, 5, 10, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0,
};

// Record n starts at (n - 1) * kRecordLength and has its number in the first four bytes; the rest
// of the record is ignored here.
std::vector<float> recordsIn(const std::string& bytes) {
    std::vector<float> values;
    for (std::size_t record = 0; record < 23; ++record) {
        values.push_back(floatAt(bytes, record * kRecordLength));
    }
    return values;
}

// Sets the starting values directly, without the questions and the greeting, so the script of a
// test begins at the save itself or at the menu.
void startNewGame(StartupRun& run, std::string name = "Edna") {
    run.console.setScreenMode(12);
    applyNewGameValues(run.state);
    run.state.playerName = std::move(name);
}

// The script for this starts with the file name and then answers the exit question; there is no
// menu and so no 8.
RunEnd saveIn(StartupRun& run) {
    return run.run([&] { saveGame(run.state, run.console); });
}

// Here the script has to choose 8 at the menu first. The loop does not return by itself, so a test
// whose game goes on expects scriptRanOut().
RunEnd playIn(StartupRun& run) {
    return run.run([&] { mainLoop(run.state, run.console); });
}

TEST(StartupSave, ANewGameSavesTheExact2820Bytes) {
    StartupRun run;
    run.console.setScreenMode(12);
    run.keys.type("N\nEdna\n");
    run.keys.press("\n");
    // The single Enter ends the greeting and then answers the first menu with an empty line, so
    // the 8 below is read by the second menu.
    run.keys.type("8\nann\ny\n");
    const RunEnd end = run.run([&] { startGame(run.state, run.console); });
    EXPECT_TRUE(end.ended());
    EXPECT_EQ(end.status, kStatusNormal);
    EXPECT_EQ(end.reason, EndReason::SavedAndLeft);
    EXPECT_EQ(end.detail, "ANN.DAT");
    const std::string bytes = fileBytes(run.file("ANN.DAT"));
    ASSERT_EQ(bytes.size(), kNewSaveFileLength);
    EXPECT_EQ(recordsIn(bytes), std::vector<float>(kNewGameRecords.begin(), kNewGameRecords.end()));
    // These are the little-endian bytes of 10.0 (0x41200000), the health in record 1. The explicit
    // length is needed because the literal contains zero bytes, at which it would otherwise end.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x00\x00\x20\x41", 4));
    EXPECT_EQ(bytes.substr(kNewSaveFileLength - 4), std::string("\x00\x00\x00\x00", 4));
    // Nothing confirms the save, and nothing follows the exit.
    EXPECT_TRUE(run.transcript.ends_with("What do you want to save it as? ann\nExit(y/n)?y\n"))
        << run.transcript;
    EXPECT_EQ(run.directoryNames(), std::vector<std::string>{"ANN.DAT"});
}

// A front end that keeps the files elsewhere is asked to once the save is whole, and a
// refusal is a failed save: its message, and the game goes on.
TEST(StartupSave, TheFrontEndKeepsTheWholeSaveAndARefusalIsAFailedSave) {
    for (const bool refused : {false, true}) {
        StartupRun run;
        startNewGame(run);
        std::vector<std::string> keptBytes;
        // The callback reads the file at the moment it is called, so the check below proves that
        // the values were already complete by then and not just at the end of the run.
        run.keys.onKeepFiles([&] {
            keptBytes.push_back(fileBytes(run.file("GOOD.DAT")));
            if (refused) throw ConsoleError("Device I/O error");
        });
        // A refused save never reaches the exit question, so its script has a bare Enter to leave
        // the message instead of the n.
        run.keys.type(refused ? "8\ngood\n\n" : "8\ngood\nn\n");
        EXPECT_TRUE(playIn(run).scriptRanOut());

        ASSERT_EQ(keptBytes.size(), 1u) << refused;
        EXPECT_EQ(recordsIn(keptBytes[0]), savedNumbers(run.state)) << refused;
        const std::string failed = "save it as? good\nDevice I/O error\n\n\f";
        EXPECT_EQ(run.countInTranscript(failed), refused ? 1u : 0u) << run.transcript;
        EXPECT_EQ(run.countInTranscript("Exit(y/n)?"), refused ? 0u : 1u) << run.transcript;
        EXPECT_EQ(run.shownRow(10), "WHAT DO YOU WANT TO DO?") << refused;
    }
}

TEST(StartupSave, ALongerFileKeepsItsLengthAndEveryByteButTheValues) {
    StartupRun run;
    startNewGame(run);
    std::string old(3000, '\0');
    // The pattern runs from 1 to 251 and is never 0, so a byte overwritten with zero shows up:
    // byte 0 is 1, byte 1 is 8, byte 36 is 252 % 251 + 1 = 2.
    for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<char>(i * 7 % 251 + 1);
    writeFileBytes(run.file("ANN.DAT"), old);
    run.keys.type("ann\nn\n");
    EXPECT_EQ(saveIn(run).kind, RunEnd::Kind::Returned);

    const std::string bytes = fileBytes(run.file("ANN.DAT"));
    ASSERT_EQ(bytes.size(), old.size());
    EXPECT_EQ(recordsIn(bytes), std::vector<float>(kNewGameRecords.begin(), kNewGameRecords.end()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Only the first four bytes of each of the 23 records may differ. Past kNewSaveFileLength
        // no byte counts as a value, even where a further record would begin.
        const bool valueByte = i < kNewSaveFileLength && i % kRecordLength < 4;
        if (!valueByte) {
            ASSERT_EQ(bytes[i], old[i]) << "byte " << i;
        }
    }
}

TEST(StartupSave, OnlyAWholeYAtExitEndsTheProgram) {
    // Surrounding blanks and quotes are dropped and case is ignored, but what remains must be a
    // single y; "yes" and "yy" lead back to the game.
    const std::pair<const char*, bool> cases[] = {
        {"y", true},  {"Y", true}, {"  y  ", true}, {"yes", false},
        {"n", false}, {"", false}, {"yy", false},   {"\"y\"", true},
    };
    for (const auto& [answer, ends] : cases) {
        StartupRun run;
        startNewGame(run);
        run.keys.type(std::string("ann\n") + answer + "\n");
        const GameState before = run.state;
        const RunEnd end = saveIn(run);
        EXPECT_EQ(end.kind, ends ? RunEnd::Kind::ProgramEnded : RunEnd::Kind::Returned) << answer;
        EXPECT_EQ(end.status, kStatusNormal) << answer;
        // The file is written before the question, whatever the answer.
        EXPECT_EQ(std::filesystem::file_size(run.file("ANN.DAT")), kNewSaveFileLength) << answer;
        // Saving changes nothing she has.
        EXPECT_EQ(describe(run.state), describe(before)) << answer;
    }
}

TEST(StartupSave, NamesInAnyCaseWriteOneFileInCapitals) {
    StartupRun run;
    startNewGame(run);
    run.keys.type("ann\nn\n");
    saveIn(run);
    run.state.money = 7;
    run.state.meat = 4;
    run.keys.type("ANN\nn\n");
    saveIn(run);
    run.state.money = 8;
    run.keys.type("aNn\nn\n");
    saveIn(run);
    EXPECT_EQ(run.directoryNames(), std::vector<std::string>{"ANN.DAT"});
    const std::string bytes = fileBytes(run.file("ANN.DAT"));
    EXPECT_EQ(bytes.size(), kNewSaveFileLength);
    EXPECT_EQ(recordsIn(bytes), savedNumbers(run.state));
    // Record 4 has the money of the third save. Records 11 and 17 both have the meat, which was
    // set before the second save, so the two copies moved together.
    EXPECT_EQ(floatAt(bytes, 3 * kRecordLength), 8);
    EXPECT_EQ(floatAt(bytes, 10 * kRecordLength), 4);
    EXPECT_EQ(floatAt(bytes, 16 * kRecordLength), 4);
    EXPECT_EQ(run.state.playerName, "Edna");
}

TEST(StartupSave, ASaveLoadsBackAsAGrandmotherNamedAfterTheFile) {
    StartupRun first;
    startNewGame(first);
    first.state.money = 321;
    first.state.daysOld = 17;
    first.state.daysSinceBingo = 2;
    first.state.bathroom = 6;
    first.state.health = 8;
    first.state.milk = 3;
    first.keys.type("Bertha\nn\n");
    saveIn(first);
    const std::string saved = fileBytes(first.file("BERTHA.DAT"));

    StartupRun second;
    // Each run has a directory of its own, so the saved bytes are carried over by hand. The name
    // is typed in small letters this time to show that it comes from the answer and not from the
    // file or the first game.
    writeFileBytes(second.file("BERTHA.DAT"), saved);
    second.console.setScreenMode(12);
    second.keys.type("L\nbertha\n");
    EXPECT_TRUE(second.run([&] { startGame(second.state, second.console); }).scriptRanOut());
    EXPECT_EQ(savedNumbers(second.state), savedNumbers(first.state));
    EXPECT_EQ(second.state.playerName, "bertha");
}

// Console file messages a failed save may show.
bool isFileMessage(const std::string& line) {
    for (const char* message : {"Bad file name", "Path not found", "Path/File access error",
                                "Permission denied", "Too many files", "Disk full",
                                "Device I/O error", "Disk not ready", "Disk-media error"}) {
        if (line == message) return true;
    }
    return false;
}

TEST(StartupSave, AFailedSaveShowsWhyAndTheGameGoesOn) {
    struct Case {
        std::string name;
        std::string message;
        std::vector<std::string> filesLeft;
    };
    const Case cases[] = {
        {"a/b", "Bad file name", {"GOOD.DAT"}},
        {"../x", "Bad file name", {"GOOD.DAT"}},
        {"/tmp/x", "Bad file name", {"GOOD.DAT"}},
        // A name the file system has taken for a directory.
        {"den", "Path/File access error", {"DEN.DAT", "GOOD.DAT"}},
    };
    for (const Case& c : cases) {
        StartupRun run;
        startNewGame(run);
        const bool nameTaken = c.name == "den";
        if (nameTaken) {
            std::filesystem::create_directory(run.file("DEN.DAT"));
            // With a file inside, the directory also shows that the failed save neither replaced
            // nor emptied it; the end of the loop reads this file again.
            writeFileBytes(run.file("DEN.DAT") / "inside", "kept");
        }
        const GameState before = run.state;

        // The Enter after the name leaves the error message. The second save then has to succeed
        // in the same run, which is why GOOD.DAT is in each list of files left and the exit
        // question is counted once.
        run.keys.type("8\n" + c.name + "\n\n8\ngood\nn\n");
        EXPECT_TRUE(playIn(run).scriptRanOut()) << c.name;

        const std::string failed = "WHAT DO YOU WANT TO DO? 8\nWhat do you want to save it as? " +
                                   c.name + "\n" + c.message + "\n\n\f";
        EXPECT_EQ(run.countInTranscript(failed), 1u) << run.transcript;
        EXPECT_TRUE(isFileMessage(c.message));
        EXPECT_EQ(run.countInTranscript("Exit(y/n)?"), 1u) << c.name;
        EXPECT_EQ(run.directoryNames(), c.filesLeft) << c.name;
        EXPECT_EQ(recordsIn(fileBytes(run.file("GOOD.DAT"))), savedNumbers(before)) << c.name;
        EXPECT_EQ(savedNumbers(run.state), savedNumbers(before)) << c.name;
        EXPECT_EQ(run.state.playerName, "Edna") << c.name;
        EXPECT_EQ(run.shownRow(10), "WHAT DO YOU WANT TO DO?") << c.name;
        EXPECT_FALSE(std::filesystem::exists(run.h.dir.path().parent_path() / "X.DAT"));
        if (nameTaken) {
            EXPECT_EQ(fileBytes(run.file("DEN.DAT") / "inside"), "kept");
        }
    }
}

// No temporary file can be made in a directory we may not write, so a save we may write takes
// its values in place; a new name there is refused and the game goes on as it was.
TEST(StartupSave, ASaveIntoAReadOnlyDirectoryGoesInPlaceAndANewNameIsRefused) {
    // File permissions do not hold root back, so the refusal expected below would not happen.
    if (geteuid() == 0) GTEST_SKIP() << "root may write into a read-only directory";
    StartupRun run;
    startNewGame(run);
    // The text follows directly on the value of record 3, at 2 * kRecordLength + 4, in a part of
    // the record that holds no number. It must still be there after the save, while the values
    // around it change and the file grows to its full length.
    const std::string old = recordFileBytes(std::array<float, 3>{9, 0, 0}) + "and the rest";
    writeFileBytes(run.file("ANN.DAT"), old);
    // The file itself stays writable while its directory does not: opening ANN.DAT for writing
    // works, but creating any new file beside it fails.
    std::filesystem::permissions(run.file("ANN.DAT"), std::filesystem::perms(0666));
    std::filesystem::permissions(run.h.dir.path(), std::filesystem::perms(0555));
    const GameState before = run.state;

    // The first save answers n and returns to the menu; the second is refused, and its last Enter
    // leaves the message.
    run.keys.type("8\nann\nn\n8\nnew\n\n");
    EXPECT_TRUE(playIn(run).scriptRanOut());

    EXPECT_EQ(run.countInTranscript("Exit(y/n)?"), 1u) << run.transcript;
    EXPECT_EQ(run.countInTranscript("What do you want to save it as? new\nPermission denied\n\n\f"),
              1u)
        << run.transcript;
    const std::string saved = fileBytes(run.file("ANN.DAT"));
    EXPECT_EQ(saved.size(), kNewSaveFileLength);
    EXPECT_EQ(recordsIn(saved), std::vector<float>(kNewGameRecords.begin(), kNewGameRecords.end()));
    EXPECT_EQ(saved.substr(2 * kRecordLength + 4, 12), "and the rest");
    // Neither NEW.DAT nor a temporary file may be left behind.
    EXPECT_EQ(run.directoryNames(), std::vector<std::string>{"ANN.DAT"});
    EXPECT_EQ(savedNumbers(run.state), savedNumbers(before));
    EXPECT_EQ(run.state.playerName, "Edna");
}

}  // namespace
}  // namespace wex
