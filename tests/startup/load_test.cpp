/*
 * Checks how a saved game comes back through the L answer of startGame. Most tests write a record
 * file into the run's own directory, let loadIn type the answers, and then compare the fields of
 * GameState with a table of expected values. A successful load goes straight on into the first
 * turn, so the state is read after that turn has begun. Missing, short and badly named files are
 * covered as well, along with the rule that makes a file name from what was typed.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/program_end.h"
#include "startup/save_file.h"
#include "startup/start_game.h"
#include "startup_run.h"

namespace wex {
namespace {

using test_support::fileBytes;
using test_support::floatAt;
using test_support::recordFileBytes;
using test_support::RunEnd;
using test_support::StartupRun;
using test_support::writeFileBytes;

// Nothing is typed for the first menu, so a load that worked ends with scriptRanOut(): the game is
// waiting there for an answer the script does not have.
RunEnd loadIn(StartupRun& run, const std::string& name) {
    run.console.setScreenMode(12);
    run.keys.type("L\n" + name + "\n");
    return run.run([&] { startGame(run.state, run.console); });
}

struct Field {
    const char* name;
    float GameState::*member;
    float value;
};

// Records 1 to 23 as written below; 11 and 17, 6 and 19 disagree on purpose.
constexpr std::array<float, 23> kDistinctRecords{
    7, 0, 1, 1234, 11, 66, 21, 8, 9, 1, 111, 12, 13, 14, 15, 16, 17, 18, 19, 20, 3, 22, 4,
};

// The 23 records fill 21 fields, because two fields are stored twice. Record 6 holds 66 and record
// 19 holds 19, so bakingSoda must be 19; records 11 and 17 hold 111 and 17, so meat must be 17.
const Field kLoadedFields[] = {
    {"health", &GameState::health, 7},
    {"messFlag", &GameState::messFlag, 0},
    {"napFlag", &GameState::napFlag, 1},
    {"money", &GameState::money, 1234},
    {"energyPills", &GameState::energyPills, 11},
    {"bakingSoda", &GameState::bakingSoda, 19},
    {"crackPills", &GameState::crackPills, 21},
    {"vodka", &GameState::vodka, 8},
    {"healthDrinks", &GameState::healthDrinks, 9},
    {"welfareDue", &GameState::welfareDue, 1},
    {"meat", &GameState::meat, 17},
    {"buttPlugPills", &GameState::buttPlugPills, 12},
    {"happyPills", &GameState::happyPills, 13},
    {"milk", &GameState::milk, 14},
    {"cheese", &GameState::cheese, 15},
    {"bread", &GameState::bread, 16},
    {"greenStuff", &GameState::greenStuff, 18},
    {"mayonnaise", &GameState::mayonnaise, 20},
    {"daysSinceBingo", &GameState::daysSinceBingo, 3},
    {"daysOld", &GameState::daysOld, 22},
    {"bathroom", &GameState::bathroom, 4},
};

TEST(StartupLoad, EachRecordGoesToItsFieldAndTheLaterOfAPairWins) {
    StartupRun run;
    writeFileBytes(run.file("ANN.DAT"), recordFileBytes(kDistinctRecords));
    EXPECT_TRUE(loadIn(run, "ann").scriptRanOut());
    for (const Field& field : kLoadedFields) {
        EXPECT_EQ(run.state.*field.member, field.value) << field.name;
    }
    // Nothing was printed: the first turn's menu follows at once.
    EXPECT_EQ(run.shownRow(1), "1. GRANNY'S STATUS");
    // The transcript marks a cleared screen with a form feed. Finding it right after the typed
    // name proves that no message came between the answer and the menu.
    EXPECT_EQ(run.countInTranscript("What file do you want to open? ann\n\f"), 1u);
}

TEST(StartupLoad, TheFileIsNamedInCapitalsAndTheGrandmotherAsTyped) {
    for (const std::string typed : {"ann", "Ann", "ANN"}) {
        StartupRun run;
        writeFileBytes(run.file("ANN.DAT"), recordFileBytes(kDistinctRecords));
        const std::string before = fileBytes(run.file("ANN.DAT"));
        EXPECT_TRUE(loadIn(run, typed).scriptRanOut()) << typed;
        EXPECT_EQ(run.state.playerName, typed);
        EXPECT_EQ(run.state.money, 1234) << typed;
        EXPECT_EQ(run.directoryNames(), std::vector<std::string>{"ANN.DAT"}) << typed;
        // Loading must leave the file as it was, byte for byte, and add no other file beside it.
        EXPECT_EQ(fileBytes(run.file("ANN.DAT")), before) << typed;
    }
}

TEST(StartupLoad, OnlyTheSavedFieldsComeFromTheFile) {
    StartupRun run;
    writeFileBytes(run.file("EDNA.DAT"), recordFileBytes(kDistinctRecords));
    EXPECT_TRUE(loadIn(run, "Edna").scriptRanOut());
    // These two fields have no record in the file, so they keep the zero they started with.
    EXPECT_EQ(run.state.addictionPenalty, 0);
    EXPECT_EQ(run.state.drunkFlag, 0);
    // The first turn start filled the texts from the loaded levels.
    EXPECT_EQ(run.state.healthStatus, "YOU'VE BEEN BETTER");
    EXPECT_EQ(run.state.bathroomStatus, "FEELIN' BLOATED");
}

TEST(StartupLoad, AMissingSaveLeavesAnEmptyFileAndAGameOfZeros) {
    StartupRun run;
    EXPECT_TRUE(loadIn(run, "nobody").scriptRanOut());
    ASSERT_TRUE(std::filesystem::exists(run.file("NOBODY.DAT")));
    EXPECT_EQ(std::filesystem::file_size(run.file("NOBODY.DAT")), 0u);
    for (const Field& field : kLoadedFields) {
        EXPECT_EQ(run.state.*field.member, 0) << field.name;
    }
    EXPECT_EQ(run.state.playerName, "nobody");
    EXPECT_EQ(run.state.healthStatus, "ABOUT TO DIE");
    EXPECT_EQ(run.shownRow(10), "WHAT DO YOU WANT TO DO?");
}

TEST(StartupLoad, AShortFileReadsZeroBytesPastItsEnd) {
    StartupRun run;
    // Records 1 to 3 whole, then only the first three bytes of record 4.
    std::string bytes = recordFileBytes(std::array<float, 4>{5, 0, 0, 1234});
    // Little-endian 1234 is 00 40 9A 44. Cutting off the 44 and reading a zero in its place gives
    // 0x009A4000, a tiny number that is neither 0 nor 1234, which is what the money checks below
    // rely on. Records 5 to 23 are missing entirely and read as 0.
    bytes.resize(3 * test_support::kRecordLength + 3);
    writeFileBytes(run.file("CUT.DAT"), bytes);
    EXPECT_TRUE(loadIn(run, "cut").scriptRanOut());
    EXPECT_EQ(run.state.health, 5);
    EXPECT_EQ(run.state.money, floatAt(bytes, 3 * test_support::kRecordLength));
    EXPECT_NE(run.state.money, 0);
    EXPECT_NE(run.state.money, 1234);
    EXPECT_EQ(run.state.energyPills, 0);
    EXPECT_EQ(run.state.bathroom, 0);
    EXPECT_EQ(std::filesystem::file_size(run.file("CUT.DAT")), bytes.size());
}

TEST(StartupLoad, ANameOutsideTheCurrentDirectoryEndsWithTheFatalReport) {
    for (const std::string name : {"../x", "a/b", "/tmp/x"}) {
        StartupRun run;
        run.keys.type("L\n" + name + "\n");
        // This key answers the "Hit any key" line of the fatal report, so that the program can end
        // by itself instead of running out of script.
        run.keys.press("\n");
        run.console.setScreenMode(12);
        const RunEnd end = run.run([&] { startGame(run.state, run.console); });
        EXPECT_TRUE(end.ended()) << name;
        EXPECT_EQ(end.status, kStatusFatal) << name;
        EXPECT_EQ(run.countInTranscript("\nBad file name in module "), 1u) << run.transcript;
        EXPECT_EQ(run.countInTranscript("Hit any key to return to system"), 1u) << name;
        EXPECT_TRUE(run.directoryNames().empty()) << name;
        // "../x" in capitals with its ending would be X.DAT one directory up, outside what
        // directoryNames() lists, so it is looked for separately.
        EXPECT_FALSE(std::filesystem::exists(run.h.dir.path().parent_path() / "X.DAT")) << name;
    }
}

TEST(StartupLoad, SaveFileNameIsTheNameInCapitalsWithDat) {
    // Only the ASCII letters are raised: the byte 0x84 stays as it is while the g after it becomes
    // G. Blanks are kept, and an empty name still gets its ending.
    const std::pair<std::string, std::string> cases[] = {
        {"ann", "ANN.DAT"},
        {"Ann Marie", "ANN MARIE.DAT"},
        {"\x84g", "\x84G.DAT"},
        {"", ".DAT"},
    };
    for (const auto& [typed, fileName] : cases) EXPECT_EQ(saveFileName(typed), fileName);
}

}  // namespace
}  // namespace wex
