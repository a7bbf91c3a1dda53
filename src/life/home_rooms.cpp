/*
 * Plays the rooms and screens of the home: each function prints through the console, waits for an
 * answer where it needs one and returns when the visit is over. Pills and food are driven by
 * tables whose rows point at the GameState field they concern, so one loop or function serves
 * every row. In the kitchen an answer passes from the printed list through chosenItem to eat,
 * which alone changes the food counts. The status, pill and television screens leave the game
 * state as it was.
 */
#include "life/home_rooms.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/console.h"
#include "core/game_state.h"
#include "core/text_input.h"
#include "life/menu.h"
#include "life/prompts.h"

namespace wex {

namespace {

// The member pointer lets one loop read a different field of the same GameState for each row.
struct PillCount {
    std::string_view label;
    float GameState::*count;
};

// Row order is the order on the screen.
constexpr std::array<PillCount, 4> kPillCounts{{
    {"ENERGY PILLS:", &GameState::energyPills},
    {"CRACK PILLS:", &GameState::crackPills},
    {"BUTT PLUG PILLS:", &GameState::buttPlugPills},
    {"HAPPY PILLS:", &GameState::happyPills},
}};

struct IndentedLine {
    // The first line of each pill has 0; "ENERGY PILLS: " is 14 characters long, so its following
    // lines use 14.
    int indent;  // blanks before the text, so each pill's lines hang under its name
    std::string_view text;
};

constexpr std::array<IndentedLine, 11> kPillsExplanation{{
    {0, "ENERGY PILLS: GIVE YOU ENERGY, INCASE YOU PLAY BINGO ALL NIGHT"},
    {14, "AND DONT FEEL LIKE SLEEPING.TAKE 3 PER NIGHT YOU"},
    {14, "STAY UP."},
    {0, "CRACK PILLS: NO MY FRIEND, JUST THE OPPOSITE. THEY PREVENT YOU"},
    {13, "FROM TAKING CRACK. DONT TAKE 2 OF THESE A DAY AND"},
    {13, "YOUR HEALTH WONT GO DOWN"},
    {0, "BUTT PLUG PILLS: IF YOU THINK YOUR ABOUT TO HAVE A LOAD IN YOUR"},
    {13, "PANTS, TAKE ONE OF THESE AND CLOG IT UP! IF YOU"},
    {13, "DONT YOU LOOSE YOUR HEALTH AND DIGNITY.TAKES 2."},
    {13, "USE THESE WHILE OUT PLAYING BINGO."},
    {0, "HAPPY PILLS: TAKE ONE A DAY OR YOU WILL FEEL LIKE CRAP"},
}};

// Also the size of the buffer in which showPillsScreen puts a line together, so the check below is
// what keeps that copy within bounds.
constexpr std::size_t kLongestExplanationLine = 80;
// Checked when compiling, so a row that is too long stops the build. The second row, for instance,
// takes 14 blanks and 48 characters, 62 in all.
static_assert(std::all_of(kPillsExplanation.begin(), kPillsExplanation.end(),
                          [](const IndentedLine& line) {
                              return line.indent + line.text.size() <= kLongestExplanationLine;
                          }));

// What one item does to her, applied once Enter ends its prompt.
struct FridgeEffects {
    // Both numbers are added to the current levels, so a negative one lowers the level and 0
    // leaves it alone.
    float bathroom;
    float health;
    // True raises the drunk flag; false does not clear one that is already set.
    bool makesDrunk;
};

// One item of the fridge: what it is, what she hears and what it does to her.
struct FridgeItem {
    // The stock that is listed, tested and reduced by one for each helping.
    float GameState::*count;
    std::string_view label;
    std::array<std::string_view, 2> lines;  // shown before the Enter prompt; unused ones stay empty
    std::string_view enterPrompt;
    FridgeEffects effects;
};

// clang-format off
constexpr std::array<FridgeItem, 9> kFridge{{
    {&GameState::vodka, "BOTTLES OF VODKA",
     {}, "YOUR NOW WASTED AND FEEL LIKE SLEEPING",
     {+1, -1, true}},
    {&GameState::healthDrinks, "BOTTLES OF HEALTH DRINKS",
     {}, "TASTE LIKE CRAP BUT YOU FEEL BETTER",
     {0, +1, false}},
    {&GameState::milk, "GALLONS OF MILK",
     {}, "LITTLE CHUNKY BUT NOT BAD",
     {+1, +1, false}},
    {&GameState::cheese, "SLICES OF CHEESE",
     {}, "YOU SCRAPED THE MOLD OF FIRST SO YOU SHOULD BE OKAY",
     {+1, +1, false}},
    {&GameState::bread, "SLICES OF BREAD",
     {"HEY ITS NOT STALE! OH, THAT WAS A SPONGE...."},
     "YEAH THE BREADS CRUNCHIER THAN A SALTINE CRACKER",
     {+1, +1, false}},
    {&GameState::meat, "SLICES OF MEAT",
     {}, "HMMM....MAYBE YOU SHOULD HAVE COOKED THAT.",
     {+1, +1, false}},
    {&GameState::greenStuff, "GREEN STUFF",
     {"99 AND YOU STILL HATE VEGETABLES!", "IF THAT IS VEGETABLES...."},
     "OR WAS VEGETABLES....",
     {+1, +1, false}},
    {&GameState::bakingSoda, "CARTONS OF BAKING SODA",
     {"SENIAL OLD RETARD!"},
     "YOU DONT EAT BAKING SODA!",
     {+1, -1, false}},
    {&GameState::mayonnaise, "BOTTLES OF MAYONASE",
     {}, "HMM....MAYBE YOU SHOULD TRY IT WITH SOMETHING ELSE NEXT TIME.",
     {+1, +1, false}},
}};
// clang-format on

void listFridge(const GameState& state, Console& console) {
    // Items that have run out are listed too, so a number means the same food at every visit:
    // vodka at index 0 is always 1. Reordering the table changes the numbers the player types.
    for (std::size_t i = 0; i < kFridge.size(); ++i) {
        console.printText(std::to_string(i + 1) + ".");
        console.printNumber(state.*kFridge[i].count);
        console.printTextLine(kFridge[i].label);
    }
}

// The item the answer names, if it names one and some of it is left.
const FridgeItem* chosenItem(const GameState& state, float choice) {
    const FridgeItem* item = chosenEntry(kFridge, choice);
    // An empty stock is treated like an answer that names nothing, so eating cannot start from a
    // count of 0. The caller must test for null.
    return item && state.*item->count > 0 ? item : nullptr;
}

// Health is not capped here: the next turn does that.
void eat(const FridgeItem& item, GameState& state, Console& console) {
    for (std::string_view line : item.lines) {
        if (!line.empty()) console.printTextLine(line);
    }
    awaitEnter(console, item.enterPrompt);
    // One helping of milk with 2 gallons left, bladder 4 and health 50 leaves 1 gallon, bladder 5
    // and health 51. Vodka would instead take 1 from health and also set the drunk flag.
    state.*item.count -= 1;
    state.bathroom += item.effects.bathroom;
    state.health += item.effects.health;
    if (item.effects.makesDrunk) state.drunkFlag = 1;
}

}  // namespace

// The two status lines print the texts stored in the state, not the levels behind them, so they
// show what was last written there even if a level has changed since.
void showStatusScreen(GameState& state, Console& console) {
    console.clearScreen();
    console.printTextLine("GRANNY'S STATUS");
    console.printText("YOUR HEALTH IS:");
    console.printTextLine(state.healthStatus);
    console.printText("MONEY:");
    console.printNumberLine(state.money);
    console.printText("YOU ARE 99 YEARS AND");
    console.printNumber(state.daysOld);
    console.printTextLine("DAYS OLD");
    console.printText("YOUR BATHROOM STATUS IS:");
    console.printTextLine(state.bathroomStatus);
    console.printText("ITS BEEN");
    console.printNumber(state.daysSinceBingo);
    console.printTextLine("DAYS SINCE YOU PLAYED BINGO");
    console.printTextLine();
    console.printTextLine("Press any key");
    // The key stays queued: it becomes the first keystroke of the next menu answer.
    console.pauseFor(0);
}

void showPillsScreen(GameState& state, Console& console) {
    console.clearScreen();
    for (const PillCount& pill : kPillCounts) {
        console.printText(pill.label);
        console.printNumberLine(state.*pill.count);
    }
    const std::string answer =
        console.readText("TYPE (A) TO FIND OUT WHAT THOSE PILLS ARE ABOUT", PromptKind::Plain);
    if (upperCase(answer) != "ASK") return;
    console.clearScreen();
    for (const IndentedLine& line : kPillsExplanation) {
        // The blanks and the text are one item, put together where it allocates nothing.
        std::array<char, kLongestExplanationLine> item{};
        // The indent is an int in the table; the unsigned copy serves as a count and in the sum
        // with the text's size.
        const auto indent = static_cast<std::size_t>(line.indent);
        std::fill_n(item.begin(), indent, ' ');
        // The text starts right after the blanks: with an indent of 13 the blanks fill positions 0
        // to 12 and the text begins at 13.
        std::copy(line.text.begin(), line.text.end(), item.begin() + line.indent);
        // The length is given explicitly because the buffer is longer than most lines, and a line
        // that filled all 80 places would have no terminating zero.
        console.printTextLine(std::string_view(item.data(), indent + line.text.size()));
    }
    console.printTextLine();
    awaitEnter(console, "PRESS ENTER");
}

// One visit serves at most one helping; there is no loop back to the list.
void openKitchen(GameState& state, Console& console) {
    console.clearScreen();
    console.printTextLine("GRANNY'S KITCHEN");
    console.printTextLine("YOU OPEN THE FRIDGE AND YOU HAVE");
    listFridge(state, console);
    console.printTextLine("ANYTHING ELSE TO EXIT");
    const float choice = console.readNumber("WHAT DO YOU WANT TO EAT", PromptKind::Question);
    // An answer that names no food, or food that has run out, leaves the kitchen with no further
    // message and no change to the state.
    if (const FridgeItem* item = chosenItem(state, choice)) eat(*item, state, console);
}

// The toilet is offered by the status text of this turn, not by the level.
void visitBathroom(GameState& state, Console& console) {
    // The early return keeps the question below from appearing in a turn whose status is already
    // fresh, even if eating has raised the level since.
    if (state.bathroomStatus == kFreshDiaperStatus) {
        console.printTextLine("NO NEED TO GO");
        awaitEnter(console, "PRESS ENTER");
        return;
    }
    console.printText("YOUR BLADDER STATUS IS:");
    console.printTextLine(state.bathroomStatus);
    const std::string answer =
        console.readText("YOU GOTTA GO! ARE YOU GOING TO GO(YES OR NO)", PromptKind::Question);
    if (beginsWith(answer, 'Y')) {
        // Text and level are reset together. Clearing only the level would make this room offer
        // the toilet again, since its test reads the text.
        state.bathroomStatus = kFreshDiaperStatus;
        state.bathroom = 0;
        awaitEnter(console, "YOU FEEL RELIEVED, AND 10 POUNDS LIGHTER");
    } else {
        // Refusing costs nothing here: both the level and the status text stay, so the offer
        // stands at the next visit while that text lasts.
        awaitEnter(console, "OK, DONT RUIN YOUR GOOD PANTS!");
    }
}

// The state goes unnamed because nothing here uses it; the parameter list matches that of the
// other rooms.
void watchTv(GameState&, Console& console) {
    console.printTextLine("YOU SIT THERE FOR AWHILE THINKING ITS A BLACK AND WHITE PICTURE...");
    // This wait separates the two halves of the joke, so the second is shown only after the first
    // Enter.
    awaitEnter(console, "");
    awaitEnter(console, "BUT ACTUALLY THE T.V.'S BROKE.YOU GET UP AND WALK AWAY");
}

}  // namespace wex
