// A whole year played by the bot: saves, loads, bingo, shopping, 365 nights. The sanitizer
// build and Valgrind run this too, so any memory error of a long game shows here.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "live_heap.h"
#include "support/temp_dir.h"
#include "support/year_bot.h"

namespace wex::test_support {
namespace {

bool isWhole(float value) {
    return std::isfinite(value) && std::floor(value) == value;
}

// What the bot's game must look like at its end, however it ended.
void expectConsistent(const GameState& s) {
    for (float stock :
         {s.energyPills, s.crackPills, s.buttPlugPills, s.happyPills, s.vodka, s.healthDrinks,
          s.milk, s.cheese, s.bread, s.meat, s.greenStuff, s.bakingSoda, s.mayonnaise, s.money}) {
        EXPECT_TRUE(isWhole(stock) && stock >= 0) << stock;
    }
    EXPECT_TRUE(isWhole(s.bathroom) && s.bathroom >= 0 && s.bathroom < 10) << s.bathroom;
    EXPECT_TRUE(isWhole(s.daysSinceBingo) && s.daysSinceBingo >= 0) << s.daysSinceBingo;
    EXPECT_TRUE(isWhole(s.health) && s.health <= 10) << s.health;
    EXPECT_TRUE(s.messFlag == 0 || s.messFlag == 1) << s.messFlag;
    EXPECT_TRUE(s.napFlag == 0 || s.napFlag == 1) << s.napFlag;
    EXPECT_TRUE(s.drunkFlag == 0 || s.drunkFlag == 1) << s.drunkFlag;
}

class YearSoak : public testing::TestWithParam<std::uint32_t> {
  protected:
    TempDir dir_;
};

TEST_P(YearSoak, EndsInTheBirthdayOrDeathWithTheStateConsistent) {
    const YearBotResult year = playYear(GetParam());

    ASSERT_TRUE(year.ending == YearEnding::HundredthBirthday || year.ending == YearEnding::Death)
        << "ending " << static_cast<int>(year.ending) << " after " << year.nightsPlayed
        << " nights";
    EXPECT_EQ(year.finalState.daysOld, static_cast<float>(year.nightsPlayed));
    expectConsistent(year.finalState);
    if (year.ending == YearEnding::HundredthBirthday) {
        EXPECT_EQ(year.nightsPlayed, 365);
        EXPECT_EQ(year.exitStatus, 0);
        EXPECT_EQ(std::filesystem::file_size("PLUMTOAST.DAT"), 17u);
    } else {
        EXPECT_LT(year.finalState.health, 0);
        EXPECT_LT(year.nightsPlayed, 365);
    }
    // The year saved, loaded, played bingo and ate, as a year of hers should.
    EXPECT_GT(year.saves, 0);
    EXPECT_EQ(year.saveFailures, 0);
    EXPECT_GT(year.loads, 0);
    EXPECT_EQ(year.runs, year.loads + 1);
    EXPECT_GT(year.bingoVisits, year.nightsPlayed / 6);
    EXPECT_GT(year.meals, 0);
}

// Whatever a day allocates, it gives back: the heap in use at night 300 is that of night 30.
TEST_P(YearSoak, MemoryInUseDoesNotGrowWithTheDaysPlayed) {
    std::optional<LiveHeap> early;
    std::optional<LiveHeap> late;
    YearBotOptions options;
    options.onNewDay = [&](int nights) {
        if (nights == 30) early = liveHeap();
        if (nights == 300) late = liveHeap();
    };
    playYear(GetParam(), options);

    ASSERT_TRUE(early && late) << "the year did not last 300 nights";
    // A run holds a few hundred blocks; a leak of one block a day would add 270.
    EXPECT_LE(late->blocks, early->blocks + 16) << early->blocks << " then " << late->blocks;
    EXPECT_LE(late->bytes, early->bytes + 16 * 1024) << early->bytes << " then " << late->bytes;
}

INSTANTIATE_TEST_SUITE_P(Seeds, YearSoak, testing::Values(1u, 7u, 20240601u));

}  // namespace
}  // namespace wex::test_support
