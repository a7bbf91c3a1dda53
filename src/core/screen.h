#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wex {

enum class ScreenMode : std::uint8_t {
    Start = 0,    // the machine's 80 x 25 text screen present at program start
    Mode12 = 12,  // 640 x 480, 16 colours, 80 x 30 text
    Mode1 = 1,    // 320 x 200, 4 colours, 40 x 25 text
};

struct ModeInfo {
    int columns;
    int rows;
    int pixelWidth;  // 0 on the text-only start screen
    int pixelHeight;
    int colours;
    float pixelAspect;  // width of a pixel divided by its height
    std::uint8_t defaultTextColour;

    bool hasGraphics() const { return pixelWidth > 0; }
    int cellWidth() const { return hasGraphics() ? pixelWidth / columns : 0; }
    int cellHeight() const { return hasGraphics() ? pixelHeight / rows : 0; }
};

const ModeInfo& modeInfo(ScreenMode mode);

// One character cell: a CP437 byte and its foreground colour; the background is black.
struct Cell {
    std::uint8_t byte = ' ';
    std::uint8_t colour = 7;
    friend bool operator==(Cell, Cell) = default;
};

// The graphics pen. Positions are in 1/256 pixel so that turned moves carry
// their fractions from one move to the next.
struct Pen {
    std::int64_t x = 0;  // 1/256 pixel, to the right
    std::int64_t y = 0;  // 1/256 pixel, downward
    std::uint8_t colour = 15;
    int angle = 0;          // degrees, 0 to 360, counter-clockwise on the screen
    bool noPlot = false;    // B prefix: the next move does not draw
    bool noUpdate = false;  // N prefix: the pen returns after the next move
};

// The emulated display: the current mode's text grid, cursor and text colour,
// and, in a graphics mode, its palette-indexed pixels. Rows and columns count
// from 1; the cursor column may be columns() + 1, "past the end".
class Screen {
  public:
    Screen();

    // Switches the mode: clears, homes the cursor, resets colour and pen aspect.
    void setMode(ScreenMode mode);
    void clear();

    ScreenMode mode() const { return mode_; }
    const ModeInfo& info() const { return *info_; }
    int columns() const { return info().columns; }
    int rows() const { return info().rows; }

    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    void setCursorRow(int row);
    void setCursorColumn(int column);

    std::uint8_t textColour() const { return textColour_; }
    void setTextColour(std::uint8_t colour);

    // Writes one byte at the cursor: past the end it goes to column 1 of the next row.
    void putChar(std::uint8_t byte);
    // Writes the bytes at the cursor as putChar does, a line's worth at a time.
    void putText(std::string_view text);
    // Cursor to column 1 of the next row; below the last row the screen scrolls.
    void endLine();
    // A line input's echo: written as putChar writes, but kept out of output(), which is
    // given the answer as accepted instead (appendOutput), edits done.
    void putEchoChar(std::uint8_t byte);
    void appendOutput(std::string_view text) { output_.append(text); }

    const Cell& cell(int row, int column) const;
    // Every cell, row after row.
    const std::vector<Cell>& cells() const { return cells_; }
    void setCell(int row, int column, Cell cell);
    // The row's bytes, all columns.
    std::string rowText(int row) const;
    // Every row with its trailing blanks removed, joined by newlines.
    std::string text() const;

    // Graphics; a pixel outside the screen is ignored when set and 0 when read.
    int pixelWidth() const { return info().pixelWidth; }
    int pixelHeight() const { return info().pixelHeight; }
    std::uint8_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint8_t colour);
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    Pen& pen() { return pen_; }
    const Pen& pen() const { return pen_; }

    // Shown while a line input waits for keys, at the cursor.
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible);

    // What was printed since the front end last took it: the bytes in order, a
    // newline for each line end and a form feed for each clear. A text stream shows this.
    const std::string& output() const { return output_; }
    void clearOutput() { output_.clear(); }

    // Counts every change, so a front end can skip a repaint of what it has shown.
    std::uint64_t revision() const { return revision_; }
    // Counts the changes of the pixels alone, so a front end can skip comparing them.
    std::uint64_t pixelRevision() const { return pixelRevision_; }
    // Counts scrolls, so a line editor can follow its text up the screen.
    std::uint64_t scrollCount() const { return scrollCount_; }

  private:
    void scrollUp();
    void nextRow();
    void fillWithBlanks(std::size_t count);
    void hideGraphicsUnder(int row, int column);
    void touch() { ++revision_; }

    ScreenMode mode_ = ScreenMode::Start;
    // The mode's table, kept at hand: every cell's place is reckoned from it.
    const ModeInfo* info_ = &modeInfo(ScreenMode::Start);
    std::vector<Cell> cells_;
    std::vector<std::uint8_t> pixels_;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    std::uint8_t textColour_ = 7;
    Pen pen_;
    bool cursorVisible_ = false;
    std::uint64_t revision_ = 0;
    std::uint64_t pixelRevision_ = 0;
    bool anyPixelLit_ = false;  // none set since the last clear: nothing to hide or to clear
    std::uint64_t scrollCount_ = 0;
    std::string output_;
};

}  // namespace wex
