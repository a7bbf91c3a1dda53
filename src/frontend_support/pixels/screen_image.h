#pragma once

#include <cstdint>
#include <optional>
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

// Pixel rows [top, bottom) of an image; empty when top == bottom.
struct PixelRows {
    int top = 0;
    int bottom = 0;
    bool empty() const { return top >= bottom; }
    friend bool operator==(PixelRows, PixelRows) = default;
};

// A text row's cell, where the cursor is drawn.
struct CursorCell {
    int row = 0;
    int column = 0;
};

// Renders a screen into the same image again and again, painting only the text rows whose
// cells, pixels or cursor changed since the last render: the image ends as renderScreen
// leaves it, and the rows it changed are told, so a front end sends only those on.
class ScreenRenderer {
  public:
    explicit ScreenRenderer(const ScreenFonts& fonts) : fonts_(fonts) {}

    PixelRows render(const Screen& screen, RgbaImage& image);

  private:
    void paintChangedRows(const Screen& screen, RgbaImage& image);

    const ScreenFonts& fonts_;
    // What the image shows now.
    const Screen* screen_ = nullptr;
    std::optional<ScreenMode> mode_;
    std::vector<Cell> cells_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t pixelRevision_ = 0;  // of the screen, when pixels_ was taken
    std::optional<CursorCell> cursor_;
    PixelRows changed_;
};

}  // namespace wex
