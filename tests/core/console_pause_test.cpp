/*
 * Drives the console with scripted keys and a virtual clock, so the length of a pause can be
 * checked exactly. The pause tests script keys with a time, call pauseFor, then compare the
 * elapsed virtual time and what is left in the key queue. A character that arrives during a pause
 * ends it and stays queued for the next input. The later tests check that random draws follow from
 * the seed or the wall clock, and that the time of day moves with the virtual clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

#include "support/console_harness.h"

namespace wex {
namespace {

using test_support::ConsoleHarness;

class ConsolePause : public testing::Test {
  protected:
    // Must stay the first member, because the two references below are bound to parts of it.
    ConsoleHarness h;
    Console& console = h.console;
    HeadlessFrontEnd& keys = h.keys;
    double seconds() const { return keys.elapsedSeconds(); }
};

// One tick of a clock that runs 18.2 times a second, about 0.055 seconds.
constexpr double kTick = 1.0 / 18.2;

TEST_F(ConsolePause, ATimedPauseCountsTicksOfTheSlowClock) {
    struct {
        int seconds;
        // For 3 seconds: 54 + 0.6 = 54.6, so 55 ticks; for 4: 72 + 0.8 = 72.8, so 73.
        int ticks;  // 18 a second plus n / 5, rounded
    } const cases[] = {{1, 18}, {2, 36}, {3, 55}, {4, 73}, {10, 182}};
    for (const auto& c : cases) {
        // The virtual clock runs on from case to case, so each pause is measured from its own
        // start.
        const double before = seconds();
        console.pauseFor(c.seconds);
        EXPECT_NEAR(seconds() - before, c.ticks * kTick, 1e-6) << c.seconds;
    }
}

TEST_F(ConsolePause, AnEnterDuringAPauseEndsItAndAnswersTheNextInput) {
    keys.press("\n", 1.5);
    console.pauseFor(4);
    EXPECT_NEAR(seconds(), 1.5, 1e-9);
    // Nothing is left in the script: the answer comes from the queue at once.
    EXPECT_EQ(console.readNumber("WHAT DO YOU WANT TO DO", PromptKind::Question), 0.0f);
}

TEST_F(ConsolePause, AKeyAlreadyWaitingDoesNotEndAPause) {
    keys.type("a");
    keys.press("b", 2.0);
    // A pause of 0 has no time limit, so the b at 2.0 seconds is what ends it; the a was there
    // before the wait began.
    console.pauseFor(0);
    EXPECT_NEAR(seconds(), 2.0, 1e-9);
    ASSERT_EQ(console.keyQueue().size(), 2u);
    EXPECT_EQ(console.keyQueue().keys()[0], KeyPress::character('a'));
    EXPECT_EQ(console.keyQueue().keys()[1], KeyPress::character('b'));
    keys.type("\n");
    EXPECT_EQ(console.readText(""), "ab");
}

TEST_F(ConsolePause, PauseZeroAndVeryLongPausesWaitForAKeyOnly) {
    for (int n : {0, 131072, 200000}) {
        keys.type("x");  // already waiting: not enough
        const auto end = h.run([&] { console.pauseFor(n); });
        EXPECT_TRUE(end.scriptRanOut()) << n;
    }
    // Just below the limit the pause is timed.
    const auto end = h.run([&] { console.pauseFor(131071); });
    // No key is left in the script, so a return here can come from the time limit alone.
    EXPECT_EQ(end.kind, test_support::RunEnd::Kind::Returned);
}

TEST_F(ConsolePause, AModifierKeyEndsAPauseAndQueuesNothing) {
    keys.pressKey(KeyPress::other(), 0.5);
    console.pauseFor(3);
    EXPECT_NEAR(seconds(), 0.5, 1e-9);
    EXPECT_TRUE(console.keyQueue().empty());
}

TEST_F(ConsolePause, AKeyPressedAfterThePauseEndedWaitsForTheNextWait) {
    keys.press("z", 5.0);
    console.pauseFor(4);
    // 73 ticks are about 4.01 seconds, so the z due at 5.0 is still in the script, not in the
    // queue.
    EXPECT_NEAR(seconds(), 73 * kTick, 1e-6);
    EXPECT_TRUE(console.keyQueue().empty());
    keys.type("\n");
    EXPECT_EQ(console.readText(""), "z");
    EXPECT_NEAR(seconds(), 5.0, 1e-6);
}

TEST_F(ConsolePause, ThePauseShowsTheScreenBeforeItWaits) {
    std::string shown;
    keys.onShow([&](const Screen& screen) { shown = screen.rowText(1).substr(0, 5); });
    console.printText("HELLO");
    console.pauseFor(1);
    EXPECT_EQ(shown, "HELLO");
}

TEST(Random, TheSameSeedGivesTheSameSequenceInRange) {
    RandomGenerator a, b;
    a.seed(777);
    b.seed(777);
    std::set<float> seen;
    for (int i = 0; i < 10000; ++i) {
        // A multiple of 2^-24 below 1 fits a float's 24-bit significand, so the exact comparisons
        // below involve no rounding.
        const float r = a.nextFraction();
        ASSERT_EQ(r, b.nextFraction());
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        // A multiple of 2^-24.
        ASSERT_EQ(r * 16777216.0f, std::floor(r * 16777216.0f));
        seen.insert(r);
    }
    EXPECT_GT(seen.size(), 9990u);
}

TEST(Random, EveryStateComesRoundOncePerPeriod) {
    RandomGenerator generator;
    generator.seed(1);
    std::uint32_t steps = 0;
    // Counts the steps until the state is 1 again. The bound stops a generator that never returns
    // to 1; steps then ends at kModulus + 1 and the check fails.
    do {
        generator.nextFraction();
        ++steps;
    } while (generator.state() != 1 && steps <= RandomGenerator::kModulus);
    EXPECT_EQ(steps, RandomGenerator::kModulus);
}

TEST(Random, TheClockSeedsDifferentRunsDifferently) {
    auto firstDraws = [](WallClock clock) {
        HeadlessFrontEnd keys;
        keys.setWallClock(clock);
        Console console(keys);
        console.seedFromClockUnlessSeeded();
        std::vector<float> draws;
        for (int i = 0; i < 5; ++i) draws.push_back(console.randomFraction());
        return draws;
    };
    EXPECT_EQ(firstDraws({9, 30, 15, 42}), firstDraws({9, 30, 15, 42}));
    // One hundredth of a second is enough to change the draws, and so are twelve hours in the next
    // check.
    EXPECT_NE(firstDraws({9, 30, 15, 42}), firstDraws({9, 30, 15, 43}));
    EXPECT_NE(firstDraws({9, 30, 15, 42}), firstDraws({21, 30, 15, 42}));
}

TEST(Random, AGivenSeedReplacesTheClock) {
    auto firstDraws = [](WallClock clock, std::optional<std::uint32_t> seed) {
        HeadlessFrontEnd keys;
        keys.setWallClock(clock);
        Console console(keys, seed);
        console.seedFromClockUnlessSeeded();
        std::vector<float> draws;
        for (int i = 0; i < 5; ++i) draws.push_back(console.randomFraction());
        return draws;
    };
    EXPECT_EQ(firstDraws({9, 30, 15, 42}, 4242), firstDraws({21, 5, 0, 7}, 4242));
    EXPECT_NE(firstDraws({9, 30, 15, 42}, 4242), firstDraws({9, 30, 15, 42}, 4243));
    RandomGenerator fromSeed;
    fromSeed.seed(4242);
    // The given seed reaches the generator unchanged: the console's first draw equals that of a
    // bare generator with the same seed.
    EXPECT_EQ(firstDraws({9, 30, 15, 42}, 4242).front(), fromSeed.nextFraction());
}

TEST(Clock, ClockSecondsCountsFromMidnightWithHundredths) {
    HeadlessFrontEnd keys;
    keys.setWallClock({1, 2, 3, 45});
    Console console(keys);
    // 1 * 3600 + 2 * 60 + 3 + 0.45 = 3723.45.
    EXPECT_FLOAT_EQ(console.clockSeconds(), 3723.45f);
    console.pauseFor(1);  // the virtual clock moves the time of day too
    // The pause adds 18 ticks, about 0.989 seconds; the tolerance leaves room for a clock that
    // counts whole hundredths.
    EXPECT_NEAR(console.clockSeconds(), 3723.45f + 18 / 18.2f, 0.011f);
}

}  // namespace
}  // namespace wex
