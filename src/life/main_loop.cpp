/*
 * Runs the game as an endless series of turns over one shared GameState. Each turn first tests the
 * bladder and health levels, which can bring on an accident or end the game, then shows the menu
 * with its warnings and runs the room whose number the player gives. Rooms return nothing, so what
 * they did to health or bladder is judged from the state at the start of the next turn.
 */
#include "life/main_loop.h"

#include <array>
#include <string_view>

#include "core/console.h"
#include "core/game_state.h"
#include "life/accident.h"
#include "life/home_rooms.h"
#include "life/menu.h"
#include "life/night.h"
#include "life/prompts.h"
#include "life/status_tables.h"
#include "outings/town.h"
#include "startup/save_file.h"

namespace wex {

namespace {

constexpr float kHealthCap = 10;
constexpr float kBingoGraceDays = 5;
constexpr float kPenaltyOffsetDays = 4;  // six days without bingo cost two points a night
constexpr float kSoberingPills = 3;

constexpr std::array<std::string_view, 4> kDeathLines{
    "DUE TO YOUR POOR HEALTH YOU DIED",
    "YOU HAVE DIED A LONELY DEATH",
    "YOU WERE NEVER HAPPY",
    "AND YOU SMELLED LIKE TACOS AND FISH",
};

using Room = void (*)(GameState&, Console&);

constexpr std::array<MenuEntry<Room>, 8> kMainMenu{{
    {"1. GRANNY'S STATUS", showStatusScreen},
    {"2. GRANNY'S PILLS", showPillsScreen},
    {"3. GRANNY'S KITCHEN", openKitchen},
    {"4. GRANNY'S BATHROOM", visitBathroom},
    {"5. GRANNY'S BED", goToBed},
    {"6. GRANNY'S TV ROOM", watchTv},
    {"7. GO OUT SOMEWHERE", goToTown},
    {"8. SAVE GAME", saveGame},
}};

void evaluateBathroom(GameState& state, Console& console) {
    // Accident levels have no row in the table, so they are dealt with first and skip the lookup.
    if (state.bathroom >= kAccidentLevel) {
        haveAccident(state, console, AccidentPlace::TurnStart);
        return;
    }
    // A level no row names keeps the words it had.
    if (const auto text = findStatus(bathroomStatusTable(), state.bathroom)) {
        state.bathroomStatus = *text;
    }
}

[[noreturn]] void die(Console& console) {
    console.clearScreen();
    for (std::string_view line : kDeathLines) console.printTextLine(line);
    awaitEnter(console, "GAME OVER");
    console.endProgram(EndReason::Death);
}

void evaluateHealth(GameState& state, Console& console) {
    // The highest row is 10 and findStatus wants an exact match, so without the cap a health of 12
    // would find no row and count as death.
    if (state.health >= kHealthCap) state.health = kHealthCap;
    const auto text = findStatus(healthStatusTable(), state.health);
    // Death is a health without a row: 0 still has words and lives on, -1 has none. Since die does
    // not return, the next line runs only with a text found.
    if (!text) die(console);
    state.healthStatus = *text;
}

void showMenu(Console& console) {
    console.clearScreen();
    printMenuLines(console, kMainMenu);
    console.printTextLine();
}

// The penalty is only ever set here, so it outlasts the craving that set it.
void warnAboutBingo(GameState& state, Console& console) {
    if (state.daysSinceBingo <= kBingoGraceDays) return;
    console.printTextLine("YOU NEED TO PLAY BINGO SOON!!");
    console.printTextLine("YOU CANT RESIST!!");
    // Five days are still free; the sixth gives 6 - 4 = 2 and the seventh 3, which startNewDay
    // adds to the cost of a night.
    state.addictionPenalty = state.daysSinceBingo - kPenaltyOffsetDays;
}

void cleanUpAfterBingo(GameState& state, Console& console) {
    if (state.messFlag != 1) return;
    state.messFlag = 0;
    console.printTextLine("IT WAS MESSY BUT YOU MANAGED TO CLEAN YOURSELF UP.");
    awaitEnter(console, "YOU NEED TO MAKE SURE YOU HAVE BUTT PLUG PILLS NEXT TIME!");
}

void soberUp(GameState& state, Console& console) {
    awaitEnter(console, "YOUR DRUNK AND IF YOUR GOING TO STAY AWAKE YOULL NEED ENERGY PILLS");
    awaitEnter(console, "HOPE YOU HAVE SOME...");
    // Exactly three pills are enough and leave none. No night passes on this path, and the next
    // turn offers the menu again.
    if (state.energyPills >= kSoberingPills) {
        awaitEnter(console, "YOU HAD ENOUGH AND NOW YOUR AWAKE!");
        state.drunkFlag = 0;
        state.energyPills -= kSoberingPills;
        return;
    }
    awaitEnter(console, "UH OH! NOT ENOUGHT PILLS, SLEEP TIME!");
    // Cleared before the night, or the next turn would find her drunk again. The night then runs
    // without the question goToBed asks.
    state.drunkFlag = 0;
    runNight(state, console);
}

// Any answer that names no room (0, 9, -1, 2.5) just starts the turn again.
void dispatch(float choice, GameState& state, Console& console) {
    if (const auto* entry = chosenEntry(kMainMenu, choice)) entry->action(state, console);
}

}  // namespace

void playTurn(GameState& state, Console& console) {
    evaluateBathroom(state, console);
    evaluateHealth(state, console);
    showMenu(console);
    // This and the mess message must follow showMenu, which clears the screen.
    warnAboutBingo(state, console);
    cleanUpAfterBingo(state, console);
    // Being drunk takes the place of this turn's choice.
    if (state.drunkFlag == 1) {
        soberUp(state, console);
        return;
    }
    const float choice = console.readNumber("WHAT DO YOU WANT TO DO", PromptKind::Question);
    dispatch(choice, state, console);
}

void mainLoop(GameState& state, Console& console) {
    // Every room returns here, so the stack stays flat however long she lives.
    for (;;) playTurn(state, console);
}

}  // namespace wex
