/*
 * Plays one game from start-up to its end with a bot at the keys and gathers its figures. The
 * console shows its screens through a wrapper that pauses the allocation count, and the headless
 * front end beneath passes each screen to the bot. The bot reports new days to a callback, which
 * takes readings at the two nights that bound the steady stretch.
 */
#include "bench/year/year_run.h"

#include <chrono>

#include "bench/year/allocation_counter.h"
#include "bench/year/uncounted_front_end.h"
#include "core/console.h"
#include "core/game_state.h"
#include "core/program_end.h"
#include "frontends/headless/headless_front_end.h"
#include "startup/start_up.h"
#include "support/year_bot_player.h"

namespace wex::bench {

namespace {

// Marks the steady stretch as the bot reports each new day.
struct SteadyStretch {
    const test_support::YearBotPlayer* player = nullptr;
    std::uint64_t allocationsAtStart = 0;
    int turnsAtStart = 0;
    YearRun* run = nullptr;

    // Counts into a fresh result, so the run's own stays untouched until the game is over.
    int turnsSoFar() const {
        test_support::YearBotResult counts;
        player->countInto(counts);
        return counts.turns;
    }

    // Both nights must be reported: a game that ends before night 330 leaves steadyStretchSeen
    // false and the steady figures at 0.
    void onNewDay(int nights) {
        if (nights == kSteadyFromNight) {
            allocationsAtStart = allocationsSoFar();
            turnsAtStart = turnsSoFar();
        } else if (nights == kSteadyToNight) {
            run->steadyAllocations = allocationsSoFar() - allocationsAtStart;
            run->steadyTurns = turnsSoFar() - turnsAtStart;
            run->steadyStretchSeen = true;
        }
    }
};

// The order decides: running out of keys outranks whatever the bot saw, and a birthday outranks a
// death.
test_support::YearEnding endingOf(const test_support::YearBotPlayer& player, bool ranOut) {
    if (ranOut) return test_support::YearEnding::Stalled;
    if (player.sawBirthday()) return test_support::YearEnding::HundredthBirthday;
    if (player.sawDeath()) return test_support::YearEnding::Death;
    return test_support::YearEnding::OtherEnd;
}

}  // namespace

YearRun playOneYear(std::uint32_t seed, bool countWork) {
    YearRun run;
    SteadyStretch stretch;
    stretch.run = &run;
    test_support::YearBotOptions options;
    options.saveEveryNights = 0;
    options.reloadEveryNights = 0;
    options.onNewDay = [&stretch](int nights) { stretch.onNewDay(nights); };

    test_support::YearBotPlayer player(seed, options);
    // Set before the game starts, because the callback reads the turns through this pointer.
    stretch.player = &player;
    HeadlessFrontEnd keys;
    // The seed's last two digits vary the clock: 20241 gives 41.
    keys.setWallClock(WallClock{9, 30, 0, static_cast<int>(seed % 100)});
    player.beginRun(keys, false);
    keys.onShow([&player](const Screen& screen) { player.onShow(screen); });
    UncountedFrontEnd frontEnd(keys, countWork);

    const auto started = std::chrono::steady_clock::now();
    // Read after the bot and front ends are set up, so their allocations stay out of the run's
    // total.
    const std::uint64_t before = allocationsSoFar();
    bool ranOut = false;
    {
        Console console(frontEnd);
        GameState state;
        try {
            runStartUp(state, console);
        } catch (const ProgramEnd& end) {
            run.bot.exitStatus = end.status;
        } catch (const ScriptExhausted&) {
            ranOut = true;
        }
        // Read before the final state is copied out, which is the harness's work.
        run.allocations = allocationsSoFar() - before;
        const UncountedScope harness;
        run.bot.finalState = state;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    // Without countWork the harness time stays zero, and so does the share.
    run.harnessShare = std::chrono::duration<double>(frontEnd.harnessTime()).count() / took.count();
    run.shows = frontEnd.shows();
    run.clears = frontEnd.clears();
    run.printed = frontEnd.printed();
    player.countInto(run.bot);
    run.bot.runs = 1;
    run.bot.ending = endingOf(player, ranOut);
    return run;
}

}  // namespace wex::bench
