#pragma once

#include <cstdint>

#include "support/year_bot.h"

namespace wex::bench {

// One year played by the bot in one run of the program, with the game's own heap allocations
// counted: in the whole run, and between two nights well into the year.
struct YearRun {
    test_support::YearBotResult bot;
    std::uint64_t allocations = 0;        // by the game, start-up to the end
    std::uint64_t steadyAllocations = 0;  // by the game, from the first steady night to the last
    int steadyTurns = 0;                  // menu answers in the same stretch
    bool steadyStretchSeen = false;
    std::uint64_t shows = 0;    // waits the console showed the screen for
    std::uint64_t clears = 0;   // screens cleared
    std::uint64_t printed = 0;  // bytes printed, line ends included
    double harnessShare = 0.0;  // of the run's time, spent in the bot and its front end
};

// The nights that bound the steady stretch: warmed up after the first month, and before the
// birthday's credits.
inline constexpr int kSteadyFromNight = 30;
inline constexpr int kSteadyToNight = 330;

// A new game played to its end in the current directory, with no saves: the seed fixes the
// bot's choices and the game's clock. The shows, clears and bytes printed are counted on request.
YearRun playOneYear(std::uint32_t seed, bool countWork = false);

}  // namespace wex::bench
