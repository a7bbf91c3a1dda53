#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/screen.h"
#include "frontend_support/pixels/rgba_image.h"
#include "frontend_support/pixels/screen_fonts.h"

namespace wex {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(PixelSize, PixelSize) = default;
};

// The pixels a mode shows: its graphics screen, or 640 x 400 (80 x 25 cells of 8 x 16) for
// the text-only start screen.
PixelSize imageSizeOf(ScreenMode mode);

// Paints the screen as the old machine did: the graphics pixels, then every character's
// glyph in its cell's colour, then the underline cursor while a line input waits.
// The image takes the mode's size.
void renderScreen(const Screen& screen, const ScreenFonts& fonts, RgbaImage& image);

// The pixels [left, right) x [top, bottom) of an image; empty when it holds none.
struct PixelArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool empty() const { return left >= right || top >= bottom; }
    // The smallest area holding both.
    PixelArea joined(PixelArea other) const;
    friend bool operator==(PixelArea, PixelArea) = default;
};

// A text row's cell, where the cursor is drawn.
struct CursorCell {
    int row = 0;
    int column = 0;
};

// Renders a screen into the same image again and again, painting only the cells that
// changed since the last render (their characters or colours, the pixels behind them, the
// cursor): the image ends as renderScreen leaves it, and the area around what it changed is
// told, so a front end sends only that on. A key typed changes a cell or two.
class ScreenRenderer {
  public:
    explicit ScreenRenderer(const ScreenFonts& fonts) : fonts_(fonts) {}

    PixelArea render(const Screen& screen, RgbaImage& image);

  private:
    void paintChangedCells(const Screen& screen, RgbaImage& image);
    // The columns [first, last] of a text row that changed, if any did; `cursor` is where
    // the cursor stands now.
    std::optional<std::pair<int, int>> changedColumns(const Screen& screen, int row,
                                                      bool pixelsMoved,
                                                      std::optional<CursorCell> cursor) const;

    const ScreenFonts& fonts_;
    // What the image shows now.
    const Screen* screen_ = nullptr;
    std::optional<ScreenMode> mode_;
    std::vector<Cell> cells_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t pixelRevision_ = 0;  // of the screen, when pixels_ was taken
    std::optional<CursorCell> cursor_;
    PixelArea changed_;
};

}  // namespace wex
