/*
 * Plays the game through a TerminalDriver with a fixed series of keys, so that runs can be
 * compared. Nearly all steps go through press, which sends keys, waits for output and an expected
 * text, and then lets the screen settle and logs it through rest. The steps depend on where the
 * last one ended: playToMenu needs a freshly started game, and playDay needs the main menu and
 * ends at a bingo welcome.
 */
#include "bench/pty/game_script.h"

#include <string>

namespace wex::bench {

namespace {

constexpr std::string_view kBingoWelcome = "A ZERO WILL TAKE ITS PLACE";
// Bounds the loop in playOneBingoGame, so a game that never shows its end fails instead of running
// on.
constexpr int kMostCallsInAGame = 500;

std::string labelFor(std::string_view keys) {
    if (keys == keys::kEnter) return "Enter";
    if (keys == keys::kRight) return "Right";
    if (keys == keys::kBackspace) return "Backspace";
    std::string label(1, '\'');
    label.append(keys).push_back('\'');
    return label;
}

}  // namespace

void GameScript::rest(std::string_view label) {
    driver_.settle();
    if (log_ != nullptr) log_->restAt(driver_, std::string(label));
}

void GameScript::press(std::string_view keys, std::string_view expected) {
    // Counted before sending, so that even an immediate answer is seen as new bytes.
    const std::size_t before = driver_.bytesReceived();
    driver_.send(keys);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (driver_.bytesReceived() == before) {
        if (Clock::now() >= deadline) throw DriveError("no answer to " + labelFor(keys));
        driver_.pump(std::chrono::milliseconds(5));
    }
    // Looked for after new output has begun, since the same text, such as the menu prompt, may
    // have been on the screen before the key.
    if (!expected.empty()) driver_.waitForText(expected);
    // Gives log labels such as "Enter -> WHERE TO:", or just "Enter" when no text is expected.
    rest(labelFor(keys) + (expected.empty() ? "" : " -> " + std::string(expected)));
}

void GameScript::type(std::string_view text) {
    // One key at a time, each waiting for its own echo: "ANN" makes three rests in the log.
    for (std::size_t i = 0; i < text.size(); ++i) press(text.substr(i, 1));
}

void GameScript::answer(std::string_view text, std::string_view expected) {
    type(text);
    press(keys::kEnter, expected);
}

void GameScript::playToMenu() {
    driver_.waitForText(kIntroLastText);
    rest("start-up -> the intro");
    press(keys::kRight, "! W E X H O L L O W !");
    press(keys::kRight);  // ends the title's wait and queues nothing: the empty number prompt
    press(keys::kEnter, "old, and have fun!");
    press(keys::kEnter, "Load game or a new game(L/N)?");
    answer("N", "Alright, whats your name?");
    answer("ANN", "And win you play bingo, you get addicted!");
    press(keys::kRight, kMenuPrompt);
}

void GameScript::playDay() {
    answer("1", "Press any key");
    press(keys::kRight, kMenuPrompt);
    answer("3", "WHAT DO YOU WANT TO EAT?");
    answer("6", "HMMM....MAYBE YOU SHOULD HAVE COOKED THAT.");
    press(keys::kEnter, kMenuPrompt);
    answer("5", "GO TO BED?");
    answer("Y", "YOU ARE SLEEPING");
    // This text comes without a key, after the rest that answer has already logged, so it needs a
    // wait and a rest of its own.
    driver_.waitForText("YOU JUST WOKE UP WITH YOUR DOG LICKING YOUR FACE...");
    rest("three seconds of sleep");
    press(keys::kEnter, "ANYWAY, TIME TO START A NEW DAY!");
    press(keys::kEnter, kMenuPrompt);
    answer("7", "WHERE TO:");
    answer("2", "HERE IS YOUR 25 DOLLARS FOR THE DAY");
    press(keys::kEnter, "WHERE TO:");
    answer("4", kBingoWelcome);
    playOneBingoGame();
}

int GameScript::cellsUnlikeAFullRepaint() {
    const Snapshot before = driver_.screen().snapshot();
    const int rows = driver_.screen().rows();
    const int columns = driver_.screen().columns();
    // One column wider and back, for example 80 to 81 to 80. Settling after each resize lets the
    // game act on both, and the final size matches the first snapshot's. Nothing here goes through
    // rest, so the log gains no interval.
    driver_.resize(rows, columns + 1);
    driver_.settle();
    driver_.resize(rows, columns);
    driver_.settle();
    return changeBetween(before, driver_.screen().snapshot()).cells;
}

// Enter at every pause of the game, until the next game's welcome shows.
void GameScript::playOneBingoGame() {
    press(keys::kEnter, "THE NEXT NUMBER IS..");
    for (int call = 0; call < kMostCallsInAGame; ++call) {
        // No text is expected, so any output counts as the answer; the welcome is then checked to
        // see whether the game is over.
        press(keys::kEnter);
        if (driver_.screen().contains(kBingoWelcome)) return;
    }
    throw DriveError("the bingo game never ended");
}

}  // namespace wex::bench
