#pragma once

#include <string_view>

#include "bench/pty/screen_log.h"
#include "bench/pty/terminal_driver.h"

namespace wex::bench {

// Keys as an xterm sends them with the keypad in application mode.
namespace keys {
inline constexpr std::string_view kEnter = "\r";
inline constexpr std::string_view kRight = "\x1bOC";
inline constexpr std::string_view kBackspace = "\x7f";
}  // namespace keys

// The last text the intro draws: once it shows, the first frame is complete.
inline constexpr std::string_view kIntroLastText = "A.K.A. Quillmarsh";
inline constexpr std::string_view kMenuPrompt = "WHAT DO YOU WANT TO DO?";

// Each step sends its keys, waits for the answer on screen and for the game to rest, and then
// snapshots the screen into the log when there is one.
class GameScript {
  public:
    GameScript(TerminalDriver& driver, ScreenLog* log) : driver_(driver), log_(log) {}

    // Start-up to the main menu's question: the intro, the title, the welcome text, a new game.
    void playToMenu();
    // From the main menu: the status screen, the kitchen, a night, the town with the welfare
    // office, and one bingo game with all its calls, up to the next game's welcome.
    void playDay();
    // Has the game draw its screen anew, by a resize there and back, and counts the cells that
    // differ from what it showed before: any is a change its repaints missed.
    int cellsUnlikeAFullRepaint();

  private:
    void rest(std::string_view label);
    void press(std::string_view keys, std::string_view expected = {});
    void type(std::string_view text);
    void answer(std::string_view text, std::string_view expected);
    void playOneBingoGame();

    TerminalDriver& driver_;
    ScreenLog* log_;
};

}  // namespace wex::bench
