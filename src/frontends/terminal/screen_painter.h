#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/screen.h"
#include "frontends/terminal/cell_composition.h"
#include "frontends/terminal/palette.h"

namespace wex {

// The terminal size a screen needs: mode 1's cells take two columns each.
struct TerminalSize {
    int columns;
    int rows;
};
TerminalSize terminalSizeFor(ScreenMode mode);

// The one message shown instead of a screen that does not fit.
std::string tooSmallMessage(TerminalSize needed, TerminalSize actual);

// The text in lines of at most width characters, broken between words where it can be.
std::vector<std::string> wrapWords(std::string_view text, int width);

// Where every screen's top left cell stands in a terminal of this size (from 0): mode 12's
// 80 x 30, the largest screen, centred, an odd column or row left over on the right or at the
// bottom. The shorter screens share its top left, so they do not jump from one screen to the
// next, and a terminal of 80 x 30 or less shows them all at its own top left.
struct ScreenOrigin {
    int row;
    int column;
    friend bool operator==(ScreenOrigin, ScreenOrigin) = default;
};
ScreenOrigin screenOrigin(TerminalSize terminal);

// Draws into curses' screen buffer, centred in the terminal; nothing reaches the terminal
// until the front end's doupdate, which sends only the cells that changed.
//
// Bright white on black, the game's commonest look, is curses' colour pair 0: text in it needs
// no colour change, and curses' return to pair 0 after every update costs nothing.
class ScreenPainter {
  public:
    ScreenPainter(ColourDepth depth, GraphicsStyle style);

    // The cells that changed since the last paint, then the cursor: shown during line input only.
    // A terminal at least as large as the screen needs.
    void paint(const Screen& screen, TerminalSize terminal);
    void paintTooSmall(TerminalSize needed, TerminalSize actual);
    // The terminal's contents are unknown (after a resize): the next paint draws every cell.
    void forgetPainted() { paintedMode_.reset(); }

  private:
    void paintCell(const Screen& screen, int row, int column);
    void putCell(int row, int column, const TerminalCell& cell);
    int pairFor(int foreground, int background);

    ColourDepth depth_;
    GraphicsStyle style_;
    // The terminal's colour for each VGA colour, worked out once.
    std::array<TerminalColour, 16> foregrounds_{};
    std::array<int, 16> backgrounds_{};
    std::map<std::pair<int, int>, int> pairs_;
    // The model and the terminal as last painted: composing a cell from its pixels is the costly
    // part of a paint, and sending a cell that looks the same is waste.
    std::optional<ScreenMode> paintedMode_;
    ScreenOrigin origin_{0, 0};
    std::vector<Cell> paintedCells_;
    std::uint64_t paintedPixelRevision_ = 0;
    std::vector<TerminalCell> paintedLooks_;
};

}  // namespace wex
