#include "frontends/terminal/screen_painter.h"

#include <curses.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace wex {

// Rows of cells are compared as bytes.
static_assert(std::has_unique_object_representations_v<Cell>);

TerminalSize terminalSizeFor(ScreenMode mode) {
    return TerminalSize{terminalColumnsFor(mode), modeInfo(mode).rows};
}

ScreenOrigin screenOrigin(TerminalSize terminal) {
    const TerminalSize needed = terminalSizeFor(ScreenMode::Mode12);
    return ScreenOrigin{std::max(terminal.rows - needed.rows, 0) / 2,
                        std::max(terminal.columns - needed.columns, 0) / 2};
}

std::string tooSmallMessage(TerminalSize needed, TerminalSize actual) {
    return "Wexhollow needs a terminal of " + std::to_string(needed.columns) + " x " +
           std::to_string(needed.rows) + " characters; this one is " +
           std::to_string(actual.columns) + " x " + std::to_string(actual.rows) +
           ". Make it larger to go on.";
}

std::vector<std::string> wrapWords(std::string_view text, int width) {
    const auto limit = static_cast<std::size_t>(std::max(width, 1));
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        std::string_view word = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.size() + 1 + word.size() > limit) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += ' ';
        // A word longer than a line is cut where the line ends.
        while (line.size() + word.size() > limit) {
            const std::size_t fits = limit - line.size();
            lines.push_back(line + std::string(word.substr(0, fits)));
            line.clear();
            word.remove_prefix(fits);
        }
        line += word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

ScreenPainter::ScreenPainter(ColourDepth depth, GraphicsStyle style)
    : depth_(depth), style_(style) {
    for (std::uint8_t colour = 0; colour < 16; ++colour) {
        foregrounds_[colour] = terminalForeground(depth_, colour);
        backgrounds_[colour] = terminalBackground(depth_, colour);
    }
    // Pair numbers are short: a direct-colour white does not fit one, so there pair 0 stays.
    if (depth_ == ColourDepth::None || depth_ == ColourDepth::Direct) return;
    const TerminalColour white = terminalForeground(depth_, 15);
    if (white.bold) return;
    if (assume_default_colors(white.number, terminalBlack(depth_)) == OK) {
        pairs_.emplace(std::make_pair(white.number, terminalBlack(depth_)), 0);
    }
}

void ScreenPainter::paint(const Screen& screen, TerminalSize terminal) {
    const int columns = screen.columns();
    const ScreenOrigin origin = screenOrigin(terminal);
    const bool whole = paintedMode_ != screen.mode() || origin != origin_;
    if (whole) {
        werase(stdscr);
        paintedMode_ = screen.mode();
        origin_ = origin;
        const auto cells = static_cast<std::size_t>(screen.rows() * columns);
        paintedCells_.assign(cells, Cell{});
        // A look no composed cell has: every cell is sent again.
        paintedLooks_.assign(cells * terminalColumnsPerCell(screen.mode()), TerminalCell{U'\0'});
    }
    // Cells are recomposed from their pixels only when some pixel changed since the last paint.
    const bool pixelsChanged = whole || screen.pixelRevision() != paintedPixelRevision_;
    paintedPixelRevision_ = screen.pixelRevision();
    for (int row = 0; row < screen.rows(); ++row) {
        const Cell* cells = &screen.cells()[static_cast<std::size_t>(row * columns)];
        Cell* painted = &paintedCells_[static_cast<std::size_t>(row * columns)];
        if (!pixelsChanged && std::memcmp(cells, painted, sizeof(Cell) * columns) == 0) continue;
        for (int column = 0; column < columns; ++column) {
            if (!pixelsChanged && cells[column] == painted[column]) continue;
            painted[column] = cells[column];
            paintCell(screen, row, column);
        }
    }
    if (screen.cursorVisible()) {
        const int perCell = terminalColumnsPerCell(screen.mode());
        // Past the end of a row the cursor waits on the row's last cell.
        const int column = std::min(screen.cursorColumn(), screen.columns()) - 1;
        wmove(stdscr, origin_.row + screen.cursorRow() - 1, origin_.column + column * perCell);
        curs_set(1);
    } else {
        curs_set(0);
    }
    wnoutrefresh(stdscr);
}

// Composes the terminal cells of one grid cell; curses gets only those whose look changed.
void ScreenPainter::paintCell(const Screen& screen, int row, int column) {
    const int perCell = terminalColumnsPerCell(screen.mode());
    for (int part = 0; part < perCell; ++part) {
        const int terminalColumn = column * perCell + part;
        const TerminalCell look = composeCell(screen, row, terminalColumn, style_);
        const int index = row * screen.columns() * perCell + terminalColumn;
        TerminalCell& shown = paintedLooks_[static_cast<std::size_t>(index)];
        if (look == shown) continue;
        shown = look;
        putCell(row, terminalColumn, look);
    }
}

void ScreenPainter::paintTooSmall(TerminalSize needed, TerminalSize actual) {
    forgetPainted();
    werase(stdscr);
    const auto lines = wrapWords(tooSmallMessage(needed, actual), actual.columns);
    for (int row = 0; row < actual.rows && row < static_cast<int>(lines.size()); ++row) {
        mvwaddnstr(stdscr, row, 0, lines[row].c_str(), actual.columns);
    }
    curs_set(0);
    wnoutrefresh(stdscr);
}

void ScreenPainter::putCell(int row, int column, const TerminalCell& cell) {
    attr_t attributes = A_NORMAL;
    wchar_t glyph = static_cast<wchar_t>(cell.glyph);
    if (cell.lineDrawing) {
        // curses knows the terminal's line-drawing set, and an ASCII stand-in where it has none.
        const chtype drawn = NCURSES_ACS(static_cast<unsigned char>(cell.glyph));
        glyph = static_cast<wchar_t>(drawn & A_CHARTEXT);
        attributes |= drawn & A_ATTRIBUTES;
    }
    int pair = 0;
    if (depth_ == ColourDepth::None) {
        if (cell.foreground >= 8) attributes |= A_BOLD;
    } else {
        const TerminalColour foreground = foregrounds_[cell.foreground & 0x0F];
        if (foreground.bold) attributes |= A_BOLD;
        pair = pairFor(foreground.number, backgrounds_[cell.background & 0x0F]);
    }
    const wchar_t text[2] = {glyph, L'\0'};
    cchar_t character{};
    setcchar(&character, text, attributes, 0, &pair);
    mvwadd_wch(stdscr, origin_.row + row, origin_.column + column, &character);
}

// Pairs are made as colours are first used: a screen needs a few dozen at most.
int ScreenPainter::pairFor(int foreground, int background) {
    const auto key = std::make_pair(foreground, background);
    if (const auto found = pairs_.find(key); found != pairs_.end()) return found->second;
    const int pair = static_cast<int>(pairs_.size()) + 1;
    if (pair >= COLOR_PAIRS || init_extended_pair(pair, foreground, background) != OK) {
        // Out of pairs: keep the text legible on black rather than fail.
        const auto onBlack = pairs_.find(std::make_pair(foreground, terminalBlack(depth_)));
        return onBlack != pairs_.end() ? onBlack->second : 0;
    }
    pairs_.emplace(key, pair);
    return pair;
}

}  // namespace wex
