#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/front_end.h"
#include "core/game_state.h"

namespace wex {
class HeadlessFrontEnd;
}

namespace wex::test_support {

// How a year played by the bot ended.
enum class YearEnding {
    HundredthBirthday,  // the ending after the 365th night
    Death,              // the death screen
    OtherEnd,           // the program ended some other way (a fatal report, an exit)
    Stalled,            // the bot found nothing to answer, or gave up going round in circles
};

struct YearBotOptions {
    // A save that goes on playing every this many nights; 0 never.
    int saveEveryNights = 20;
    // A save that exits, then a new run of the program that loads it, every this many
    // nights; 0 never.
    int reloadEveryNights = 60;
    // Typed at the save prompt; the load prompt gets it in small letters.
    std::string saveName = "YearBot";
    // Called once a night, as she wakes up, with the nights played so far.
    std::function<void(int nights)> onNewDay;
    // Prompts after which the bot stops answering, so a game that sends it round in
    // circles ends as Stalled instead of running forever.
    long promptLimit = 5'000'000;
    // Set, each run plays through the front end this puts around the bot's own (a recording),
    // with the seed the clock gave at the run's start handed to the console; run counts from 0.
    std::function<FrontEnd&(HeadlessFrontEnd& keys, std::uint32_t seed, int run)> frontEndOfRun;
};

struct YearBotResult {
    YearEnding ending = YearEnding::Stalled;
    int exitStatus = 0;    // of the last run, when its program ended
    int nightsPlayed = 0;  // "TIME TO START A NEW DAY" seen
    int turns = 0;         // menu answers given
    int runs = 0;          // programs started (the first, then one per load)
    int saves = 0;         // saves written ("Exit(y/n)?" reached)
    int saveFailures = 0;  // saves that came back to the menu without asking to exit
    int loads = 0;
    int bingoVisits = 0;
    int bingoGamesWon = 0;
    int meals = 0;
    GameState finalState;  // the last run's state as its program ended
};

// Plays a whole game in the headless front end, in the current directory: a new game,
// then turns chosen by reading the screen (status, town errands, bingo, meals, the
// toilet, bed) until the 100th birthday or death, with saves and reloads on the way.
// The seed fixes the bot's choices and the game's clock, so a seed replays exactly.
YearBotResult playYear(std::uint32_t seed, const YearBotOptions& options = {});

}  // namespace wex::test_support
