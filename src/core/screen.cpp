/*
 * Keeps a screen as a grid of character cells plus a pixel layer, and alongside it a byte stream,
 * output_, of what was printed. Setting a mode picks the dimensions and default colour, then
 * clears. Printed text fills cells from the cursor and wraps through endLine and nextRow, which
 * scrolls once the cursor is on the last row. Text rows and columns count from 1, pixels from 0.
 * The anyPixelLit_ flag lets text work skip the pixel layer until a nonzero pixel has been set.
 */
#include "core/screen.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace wex {

namespace {

constexpr ModeInfo kStartScreen{80, 25, 0, 0, 16, 1.0f, 7};
constexpr ModeInfo kMode12{80, 30, 640, 480, 16, 1.0f, 15};
constexpr ModeInfo kMode1{40, 25, 320, 200, 4, 213.0f / 256.0f, 3};

}  // namespace

const ModeInfo& modeInfo(ScreenMode mode) {
    switch (mode) {
        case ScreenMode::Mode12:
            return kMode12;
        case ScreenMode::Mode1:
            return kMode1;
        case ScreenMode::Start:
            break;
    }
    // Reached by Start and by a value outside the enumeration, so the result always refers to a
    // constant that outlives the caller.
    return kStartScreen;
}

Screen::Screen() {
    setMode(ScreenMode::Start);
    // setMode clears the screen, which records a form feed; dropping it makes a new screen's
    // stream start empty.
    output_.clear();
}

void Screen::setMode(ScreenMode mode) {
    mode_ = mode;
    info_ = &modeInfo(mode);
    // The colour has to be set before clear(), which stores it in each blank cell.
    textColour_ = info().defaultTextColour;
    pen_ = Pen{};
    pen_.colour = info().defaultTextColour;
    clear();
}

void Screen::clear() {
    fillWithBlanks(static_cast<std::size_t>(columns() * rows()));
    // The text screens clear often; the pixels only need it when something was drawn.
    const auto pixelCount = static_cast<std::size_t>(pixelWidth() * pixelHeight());
    // The size test catches a mode change: the layer must be resized even when nothing was drawn
    // on the old one.
    if (anyPixelLit_ || pixels_.size() != pixelCount) {
        pixels_.assign(pixelCount, 0);
        ++pixelRevision_;
    }
    anyPixelLit_ = false;
    cursorRow_ = 1;
    cursorColumn_ = 1;
    output_.push_back('\f');
    touch();
}

void Screen::setCursorRow(int row) {
    cursorRow_ = std::clamp(row, 1, rows());
    touch();
}

void Screen::setCursorColumn(int column) {
    // One column past the edge is a valid position, 81 on an 80-column screen: the row is full and
    // the next character wraps first.
    cursorColumn_ = std::clamp(column, 1, columns() + 1);
    touch();
}

void Screen::setTextColour(std::uint8_t colour) {
    textColour_ = colour;
}

void Screen::putChar(std::uint8_t byte) {
    // The wrap waits for the next character, so filling the last column of the bottom row does not
    // scroll yet.
    if (cursorColumn_ > columns()) endLine();
    setCell(cursorRow_, cursorColumn_, Cell{byte, textColour_});
    ++cursorColumn_;
    output_.push_back(static_cast<char>(byte));
}

void Screen::putText(std::string_view text) {
    while (!text.empty()) {
        if (cursorColumn_ > columns()) endLine();
        // With 80 columns and the cursor at 75, room is 6, so a 10-character text is stored as
        // runs of 6 and 4.
        const auto room = static_cast<std::size_t>(columns() - cursorColumn_ + 1);
        const std::string_view run = text.substr(0, room);
        const auto first =
            static_cast<std::size_t>((cursorRow_ - 1) * columns() + cursorColumn_ - 1);
        for (std::size_t i = 0; i < run.size(); ++i) {
            cells_[first + i] = Cell{static_cast<std::uint8_t>(run[i]), textColour_};
        }
        for (std::size_t i = 0; anyPixelLit_ && i < run.size(); ++i) {
            hideGraphicsUnder(cursorRow_, cursorColumn_ + static_cast<int>(i));
        }
        cursorColumn_ += static_cast<int>(run.size());
        output_.append(run);
        text.remove_prefix(run.size());
        touch();
    }
}

// Typed characters show on the screen but stay out of output_; that is why the wrap here calls
// nextRow and not endLine, which would record a newline.
void Screen::putEchoChar(std::uint8_t byte) {
    if (cursorColumn_ > columns()) nextRow();
    setCell(cursorRow_, cursorColumn_, Cell{byte, textColour_});
    ++cursorColumn_;
}

void Screen::endLine() {
    output_.push_back('\n');
    nextRow();
}

void Screen::nextRow() {
    cursorColumn_ = 1;
    if (cursorRow_ == rows()) {
        scrollUp();
    } else {
        ++cursorRow_;
    }
    touch();
}

// Unlike setCell, this does no range check: the caller must pass a row and column on the screen.
const Cell& Screen::cell(int row, int column) const {
    return cells_[static_cast<std::size_t>((row - 1) * columns() + (column - 1))];
}

void Screen::setCell(int row, int column, Cell cell) {
    if (row < 1 || row > rows() || column < 1 || column > columns()) return;
    cells_[static_cast<std::size_t>((row - 1) * columns() + (column - 1))] = cell;
    hideGraphicsUnder(row, column);
    touch();
}

std::string Screen::rowText(int row) const {
    std::string text;
    text.reserve(static_cast<std::size_t>(columns()));
    for (int column = 1; column <= columns(); ++column)
        text.push_back(static_cast<char>(cell(row, column).byte));
    return text;
}

std::string Screen::text() const {
    std::string all;
    for (int row = 1; row <= rows(); ++row) {
        std::string line = rowText(row);
        // On an all-blank row the search gives npos, and adding 1 wraps it to 0, so the whole line
        // is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        all += line;
        if (row < rows()) all += '\n';
    }
    return all;
}

std::uint8_t Screen::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return 0;
    return pixels_[static_cast<std::size_t>(y * pixelWidth() + x)];
}

void Screen::setPixel(int x, int y, std::uint8_t colour) {
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return;
    pixels_[static_cast<std::size_t>(y * pixelWidth() + x)] = colour;
    // Painting with colour 0 never resets the flag, since other pixels may still be lit; clear()
    // does.
    anyPixelLit_ = anyPixelLit_ || colour != 0;
    ++pixelRevision_;
    touch();
}

void Screen::setCursorVisible(bool visible) {
    if (visible == cursorVisible_) return;
    cursorVisible_ = visible;
    touch();
}

// Blank cells in the text colour, copied in doubling blocks: the game clears its screen for every
// bingo call, and a cell-by-cell loop is ten times slower.
void Screen::fillWithBlanks(std::size_t count) {
    cells_.resize(count);
    if (count == 0) return;
    cells_[0] = Cell{' ', textColour_};
    for (std::size_t done = 1; done < count; done *= 2) {
        // The min keeps the last block inside the grid: for 2000 cells, the step at 1024 copies
        // only 976.
        std::memcpy(&cells_[done], &cells_[0], std::min(done, count - done) * sizeof(Cell));
    }
}

// A printed character covers its cell's pixels, as text did on the old graphics screens.
void Screen::hideGraphicsUnder(int row, int column) {
    if (!anyPixelLit_) return;
    const int width = info().cellWidth();
    const int height = info().cellHeight();
    const int left = (column - 1) * width;
    for (int y = (row - 1) * height; y < row * height; ++y) {
        auto first = pixels_.begin() + y * pixelWidth() + left;
        const bool dark = std::all_of(first, first + width, [](std::uint8_t p) { return p == 0; });
        // Rows already dark are skipped so that the revision rises only when pixels really change.
        if (dark) continue;
        std::fill(first, first + width, std::uint8_t{0});
        ++pixelRevision_;
    }
}

// The text and the pixels move up together, by one text row.
void Screen::scrollUp() {
    const auto rowCells = static_cast<std::ptrdiff_t>(columns());
    // The ranges overlap, which is sound because the destination starts before the source.
    std::move(cells_.begin() + rowCells, cells_.end(), cells_.begin());
    std::fill(cells_.end() - rowCells, cells_.end(), Cell{' ', textColour_});
    if (anyPixelLit_) {
        const auto rowPixels = static_cast<std::ptrdiff_t>(pixelWidth() * info().cellHeight());
        std::move(pixels_.begin() + rowPixels, pixels_.end(), pixels_.begin());
        std::fill(pixels_.end() - rowPixels, pixels_.end(), std::uint8_t{0});
        ++pixelRevision_;
    }
    ++scrollCount_;
    touch();
}

}  // namespace wex
