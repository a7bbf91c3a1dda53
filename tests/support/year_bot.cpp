/*
 * Plays a year by running start-up in a loop until a run ends for a reason other than a reload.
 * Each pass gets a new front end, console and GameState, so nothing in those carries over; the
 * player and the result live across all passes.
 */
#include "support/year_bot.h"

#include "core/clock_seed.h"
#include "core/console.h"
#include "core/program_end.h"
#include "frontends/headless/headless_front_end.h"
#include "startup/start_up.h"
#include "support/year_bot_player.h"

namespace wex::test_support {

namespace {

enum class RunStop { ProgramEnded, ScriptRanOut };

// Each run starts at another time of day, so each seeds the game's dice differently.
WallClock startTime(std::uint32_t seed, int run) {
    // Unsigned arithmetic wraps, so any seed is accepted. Hour, minute, second and hundredth are
    // then peeled off in turn: seed 0 with run 1 gives 40503, which becomes 15:07:28.00.
    const std::uint32_t mixed = seed * 2654435761u + static_cast<std::uint32_t>(run) * 40503u;
    return WallClock{static_cast<int>(mixed % 24), static_cast<int>(mixed / 24 % 60),
                     static_cast<int>(mixed / 1440 % 60), static_cast<int>(mixed / 86400 % 100)};
}

RunStop runProgram(GameState& state, Console& console, int& status) {
    try {
        runStartUp(state, console);
    } catch (const ProgramEnd& end) {
        status = end.status;
        return RunStop::ProgramEnded;
    } catch (const ScriptExhausted&) {
        return RunStop::ScriptRanOut;
    }
}

YearEnding endingOf(const YearBotPlayer& player, RunStop stop) {
    // The order decides: a script that ran out counts as stalled whatever was seen, and a birthday
    // outranks a death.
    if (stop == RunStop::ScriptRanOut) return YearEnding::Stalled;
    if (player.sawBirthday()) return YearEnding::HundredthBirthday;
    if (player.sawDeath()) return YearEnding::Death;
    return YearEnding::OtherEnd;
}

}  // namespace

YearBotResult playYear(std::uint32_t seed, const YearBotOptions& options) {
    YearBotPlayer player(seed, options);
    YearBotResult result;
    bool loading = false;
    for (;;) {
        HeadlessFrontEnd keys;
        keys.setWallClock(startTime(seed, result.runs));
        FrontEnd* frontEnd = &keys;
        std::optional<std::uint32_t> seedOfRun;
        if (options.frontEndOfRun) {
            // Worked out from the run's clock before the console exists, so the hook and the
            // console get the same seed. Without a hook it stays empty.
            seedOfRun = clockSeed(secondsSinceMidnight(keys.wallClock()));
            frontEnd = &options.frontEndOfRun(keys, *seedOfRun, result.runs);
        }
        Console console(*frontEnd, seedOfRun);
        GameState state;
        player.beginRun(keys, loading);
        keys.onShow([&player](const Screen& screen) { player.onShow(screen); });
        ++result.runs;
        if (loading) ++result.loads;

        const RunStop stop = runProgram(state, console, result.exitStatus);
        // A stall is never taken for a reload. Once set, loading stays true for the remaining
        // runs.
        if (stop == RunStop::ProgramEnded && player.exitedToReload()) {
            loading = true;
            continue;
        }
        result.ending = endingOf(player, stop);
        result.finalState = state;
        break;
    }
    player.countInto(result);
    return result;
}

}  // namespace wex::test_support
