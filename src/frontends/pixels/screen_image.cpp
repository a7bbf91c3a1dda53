#include "frontends/pixels/screen_image.h"

namespace wex {

namespace {

constexpr int kTextCellHeight = 16;
// The cursor covers the cell's two lowest pixel rows, as the BIOS cursor did.
constexpr int kCursorThickness = 2;

int cellHeightOf(const Screen& screen) {
    return imageSizeOf(screen.mode()).height / screen.rows();
}

void paintPixels(const Screen& screen, RgbaImage& image) {
    if (!screen.info().hasGraphics()) {
        image.fill(paletteColour(screen.mode(), 0));
        return;
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.set(x, y, paletteColour(screen.mode(), screen.pixel(x, y)));
        }
    }
}

void paintGlyph(const Glyph& glyph, int left, int top, int height, Rgba colour, RgbaImage& image) {
    for (int y = 0; y < height; ++y) {
        if (glyph.rows[y] == 0) continue;
        for (int x = 0; x < kCellWidth; ++x) {
            if (glyph.pixelSet(x, y)) image.set(left + x, top + y, colour);
        }
    }
}

void paintText(const Screen& screen, const CellFont& font, RgbaImage& image) {
    const int height = font.cellHeight();
    for (int row = 1; row <= screen.rows(); ++row) {
        for (int column = 1; column <= screen.columns(); ++column) {
            const Cell cell = screen.cell(row, column);
            paintGlyph(font.glyph(cell.byte), (column - 1) * kCellWidth, (row - 1) * height, height,
                       paletteColour(screen.mode(), cell.colour), image);
        }
    }
}

// Past the end of a row the cursor stands where the next character will go: column 1 of
// the next row. On the last row that character scrolls the screen first, so no cell shows it.
void paintCursor(const Screen& screen, int cellHeight, RgbaImage& image) {
    int row = screen.cursorRow();
    int column = screen.cursorColumn();
    if (column > screen.columns()) {
        if (row >= screen.rows()) return;
        ++row;
        column = 1;
    }
    const Rgba colour = paletteColour(screen.mode(), screen.textColour());
    const int top = row * cellHeight - kCursorThickness;
    for (int y = top; y < row * cellHeight; ++y) {
        for (int x = (column - 1) * kCellWidth; x < column * kCellWidth; ++x) {
            image.set(x, y, colour);
        }
    }
}

}  // namespace

PixelSize imageSizeOf(ScreenMode mode) {
    const ModeInfo& info = modeInfo(mode);
    if (info.hasGraphics()) return {info.pixelWidth, info.pixelHeight};
    return {info.columns * kCellWidth, info.rows * kTextCellHeight};
}

void renderScreen(const Screen& screen, const ScreenFonts& fonts, RgbaImage& image) {
    const PixelSize size = imageSizeOf(screen.mode());
    image.resize(size.width, size.height);
    const int cellHeight = cellHeightOf(screen);
    paintPixels(screen, image);
    paintText(screen, fonts.forCellHeight(cellHeight), image);
    if (screen.cursorVisible()) paintCursor(screen, cellHeight, image);
}

}  // namespace wex
