#pragma once

#include <map>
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

// Draws into curses' screen buffer at the terminal's top left; nothing reaches the terminal
// until the front end's doupdate, which sends only the cells that changed.
class ScreenPainter {
  public:
    ScreenPainter(ColourDepth depth, GraphicsStyle style) : depth_(depth), style_(style) {}

    // Every cell from the model, then the cursor: shown during line input only.
    void paint(const Screen& screen);
    void paintTooSmall(TerminalSize needed, TerminalSize actual);

  private:
    void putCell(int row, int column, const TerminalCell& cell);
    int pairFor(int foreground, int background);

    ColourDepth depth_;
    GraphicsStyle style_;
    std::map<std::pair<int, int>, int> pairs_;
};

}  // namespace wex
