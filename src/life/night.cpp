/*
 * Carries the game from one day to the next and plays the ending once the day count reaches 365. A
 * night uses up pills or takes health for the missing ones, then moves the day counters and the
 * bladder on, and only then tests for a bed accident and the birthday, because both depend on the
 * new values. These steps do not test for death themselves: health may fall below zero and is
 * judged when the next turn starts.
 */
#include "life/night.h"

#include <array>
#include <string>
#include <string_view>

#include "core/console.h"
#include "core/game_state.h"
#include "life/accident.h"
#include "life/prompts.h"
#include "life/unlock_token.h"

namespace wex {

namespace {

constexpr float kHappyPillsPerNight = 1;
constexpr float kCrackPillsPerNight = 2;
constexpr float kMissedPillsHealthCost = 2;
constexpr float kNightHealthCost = 1;
constexpr float kHundredthBirthday = 365;

constexpr int kSleepSeconds = 3;
constexpr int kCreditSeconds = 3;
constexpr int kTheEndSeconds = 3;
constexpr int kFinalSeconds = 1;

constexpr std::array<std::string_view, 5> kBirthdayLines{
    "CONGRATULATIONS YOUR 100 YEARS OLD!",
    "AND YOU JUST HAD A STROKE.",
    "TOLD YOU WOULD ONLY HAVE ONE YEAR, OH WELL.",
    "YOU HAD A GOOD RUN, NOT REALLY BUT WHO CARES.",
    "HOPE YOU HAD FUN YOU OLD HAG!",
};

// clang-format off
constexpr std::array<std::string_view, 7> kCredits{
    "IDEA BY: QUILLMARSH",
    "CREATED BY: QUILLMARSH",
    "PROGRAMMED BY: QUILLMARSH",
    "ORIGINAL STORY BY: QUILLMARSH",
    "CREDITS BY: QUILLMARSH",
    "GAME TESTER: DUSKARROW",
    "SPECIAL THANKS TO QUILLMARSH",
};
// clang-format on

void takeHappyPill(GameState& state, Console& console) {
    if (state.happyPills < kHappyPillsPerNight) {
        console.printTextLine("YOU DONT HAVE ENOUGH HAPPY PILLS AND JUST LOST SOME HEALTH");
        // Each kind of pill is charged separately, so a night with neither costs 2 + 2 + 1 = 5
        // health before any bingo penalty.
        state.health -= kMissedPillsHealthCost;
        return;
    }
    console.printTextLine("YOU TOOK YOUR HAPPY PILLS");
    state.happyPills -= kHappyPillsPerNight;
}

// A lone crack pill stays in the bottle: she takes two or none.
void takeCrackPills(GameState& state, Console& console) {
    if (state.crackPills < kCrackPillsPerNight) {
        console.printTextLine("YOU DONT HAVE ENOUGH CRACK PILLS AND JUST LOST SOME HEALTH");
        state.health -= kMissedPillsHealthCost;
        return;
    }
    console.printTextLine("YOU TOOK YOUR CRACK PILLS");
    state.crackPills -= kCrackPillsPerNight;
}

void sleep(Console& console) {
    console.printTextLine("YOU ARE SLEEPING");
    console.pauseFor(kSleepSeconds);
    awaitEnter(console, "YOU JUST WOKE UP WITH YOUR DOG LICKING YOUR FACE...");
    console.printTextLine("YOU DONT HAVE A DOG!!!YOU LEFT THE WINDOW OPEN AGAIN!!!");
    console.printTextLine("GET OUT OF HERE STUPID MUT!");
    awaitEnter(console, "ANYWAY, TIME TO START A NEW DAY!");
}

// Welfare opens again each day; an uncollected day does not add up.
void startNewDay(GameState& state) {
    // After six days without bingo the penalty is 2, so this takes 3. The result is not held at
    // zero, because a negative health is what the next turn recognises as death.
    state.health -= kNightHealthCost + state.addictionPenalty;
    state.daysSinceBingo += 1;
    state.welfareDue = 1;
    state.daysOld += 1;
    state.bathroom += 1;
}

// Must run after startNewDay: a level of 9 at bedtime has become 10 by now. Left to the next turn,
// the accident would be reported as one at the turn start instead of in bed.
void checkBedAccident(GameState& state, Console& console) {
    if (state.bathroom >= kAccidentLevel) haveAccident(state, console, AccidentPlace::Bed);
}

void rollCredits(Console& console) {
    for (std::string_view credit : kCredits) {
        // Clearing before each line keeps one credit on the screen at a time; seven credits of
        // three seconds take 21 seconds.
        console.clearScreen();
        console.printTextLine(credit);
        console.pauseFor(kCreditSeconds);
    }
}

void showCast(const GameState& state, Console& console) {
    console.clearScreen();
    console.printTextLine("CAST");
    console.pauseFor(2);
    // Printed without ending the line, so the player's name follows on the same one.
    console.printText("GRANNY -");
    console.printTextLine(state.playerName);
    console.pauseFor(1);
    console.printTextLine("NARRATOR -QUILLMARSH");
    console.pauseFor(1);
    console.printTextLine("THAT GUY WHO ALWAYS WON BINGO -VORNHAGGLE");
    console.pauseFor(3);
}

// Left for the next run: the cheat at start-up looks for this file.
void writeUnlockFile(Console& console) {
    console.openRecordFile(kUnlockFileName);
    console.writeRecord(1, kUnlockToken);
    console.closeRecordFile();
}

[[noreturn]] void celebrateHundredthBirthday(GameState& state, Console& console) {
    console.clearScreen();
    for (std::string_view line : kBirthdayLines) console.printTextLine(line);
    awaitEnter(console, "NOW FOR THE CREDITS...");
    rollCredits(console);
    showCast(state, console);
    console.clearScreen();
    console.printTextLine("THE END!");
    console.pauseFor(kTheEndSeconds);
    console.clearScreen();
    console.printTextLine("NOW YOU CAN HAVE MORE MONEY!");
    // Written before the player is told to open the file, and before endProgram, after which
    // nothing more runs here.
    writeUnlockFile(console);
    console.printTextLine("OPEN FILE AS (PLUMTOAST) TO UNLOCK CHEAT");
    console.printTextLine("THE FINAL END");
    console.pauseFor(kFinalSeconds);
    console.endProgram(EndReason::Birthday);
}

// Her birthday comes whatever her health: the test runs before the next turn's.
void checkBirthday(GameState& state, Console& console) {
    // The exact comparison works because runNight adds one whole day at a time and tests right
    // after it, so a count below 365 cannot step over it. A count already past 365 never matches.
    if (state.daysOld == kHundredthBirthday) celebrateHundredthBirthday(state, console);
}

}  // namespace

void goToBed(GameState& state, Console& console) {
    console.printTextLine("DONT SLEEP IF YOUR HEALTH IS TO POOR, YOU MAY NOT WAKE UP");
    const std::string answer = console.readText("GO TO BED", PromptKind::Question);
    // A first letter Y in either case starts the night; an answer such as N lets no day pass. The
    // early return avoids a second birthday test, as runNight ends with its own.
    if (beginsWith(answer, 'Y')) {
        runNight(state, console);
        return;
    }
    checkBirthday(state, console);
}

// soberUp also calls this directly, so a step that belongs to every night has to be here and not
// in goToBed.
void runNight(GameState& state, Console& console) {
    takeHappyPill(state, console);
    takeCrackPills(state, console);
    sleep(console);
    startNewDay(state);
    checkBedAccident(state, console);
    checkBirthday(state, console);
}

}  // namespace wex
