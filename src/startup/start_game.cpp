#include "startup/start_game.h"

#include <array>
#include <string_view>

#include "core/console.h"
#include "core/game_state.h"
#include "core/text_input.h"
#include "life/main_loop.h"
#include "life/prompts.h"
#include "life/unlock_token.h"
#include "startup/save_file.h"

namespace wex {

namespace {

constexpr std::string_view kCheatCode = "PLUMTOAST";
constexpr float kLotteryMoney = 999950;

constexpr std::array<std::string_view, 6> kGreetingLines{
    "Hehe, there was no point in telling me your name.",
    "Im still gonna call you granny.",
    "Alright, lets get started.",
    "Dont forget you have to eat, crap, sleep, take pills, and play bingo.",
    "And win you play bingo, you get addicted!",
    "Press Enter",
};

bool wantsToLoad(const std::string& answer) {
    return beginsWith(answer, 'L');
}

// Only the unlock file left by a 100th birthday holds the token.
bool unlockFileHoldsToken(Console& console) {
    console.openRecordFile(kUnlockFileName);
    const std::string token = console.readRecordText(1);
    console.closeRecordFile();
    return token == kUnlockToken;
}

// Nothing but the money is set: she starts with no health and no stock.
[[noreturn]] void startLotteryGame(GameState& state, Console& console) {
    state.money = kLotteryMoney;
    awaitEnter(console, "ALRIGHT! YOU WON 100,000 FROM THE LOTTERY!");
    mainLoop(state, console);
}

[[noreturn]] void startLoadedGame(GameState& state, Console& console, const std::string& baseName) {
    loadGame(state, console, baseName);
    state.playerName = baseName;
    mainLoop(state, console);
}

// Returns only when the cheat code was typed without the unlock file to back it.
void loadOrCheat(GameState& state, Console& console) {
    const std::string baseName =
        console.readText("What file do you want to open", PromptKind::Question);
    if (upperCase(baseName) != kCheatCode) startLoadedGame(state, console, baseName);
    if (unlockFileHoldsToken(console)) startLotteryGame(state, console);
}

[[noreturn]] void startNewGame(GameState& state, Console& console) {
    console.printText(state.playerName);
    console.printTextLine(" ? Kinda gay name, but then again its a pretty gay game.");
    for (std::string_view line : kGreetingLines) console.printTextLine(line);
    // The key stays queued and answers the first menu question.
    console.pauseFor(0);
    applyNewGameValues(state);
    mainLoop(state, console);
}

}  // namespace

void startGame(GameState& state, Console& console) {
    // An empty name goes back to the first question.
    for (;;) {
        console.clearScreen();
        if (wantsToLoad(console.readText("Load game or a new game(L/N)?"))) {
            loadOrCheat(state, console);
        }
        state.playerName = console.readText("Alright, whats your name?");
        if (!state.playerName.empty()) startNewGame(state, console);
    }
}

}  // namespace wex
