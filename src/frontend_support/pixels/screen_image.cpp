/*
 * Paints a screen into an RGBA image, either whole or just the text rows that changed. Both ways
 * use paintRow, which lays the background pixels down before the glyphs, and draw the cursor last
 * so that no row covers it. ScreenRenderer keeps the cells, pixels and cursor of its last paint,
 * compares the next screen with them and returns the range of pixel rows to send on. Text rows and
 * columns count from 1, pixel positions from 0.
 */
#include "frontend_support/pixels/screen_image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace wex {

namespace {

constexpr int kTextCellHeight = 16;
// The cursor covers the cell's two lowest pixel rows, as the BIOS cursor did.
constexpr int kCursorThickness = 2;

// For the text-only screen this is 400 / 25 = 16 pixel rows.
int cellHeightOf(const Screen& screen) {
    return imageSizeOf(screen.mode()).height / screen.rows();
}

// The mode's 16 colours, looked up once a paint rather than once a pixel.
std::array<Rgba, 16> modeColours(ScreenMode mode) {
    std::array<Rgba, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = paletteColour(mode, static_cast<std::uint8_t>(i));
    }
    return colours;
}

// The pixel rows [top, bottom) straight into the image; a colour index's upper bits never
// count, as on the card.
void paintPixels(const Screen& screen, int top, int bottom, RgbaImage& image) {
    const std::array<Rgba, 16> colours = modeColours(screen.mode());
    // The image's width also serves as the row length of the screen's pixels, so the image must
    // already have the mode's size. renderScreen resizes it, and render compares the sizes before
    // it paints single rows.
    const auto width = static_cast<std::size_t>(image.width());
    std::uint8_t* out =
        image.bytes() + static_cast<std::size_t>(top) * width * RgbaImage::kBytesPerPixel;
    const bool graphics = screen.info().hasGraphics();
    // Without graphics this stays null and is not read below, where colour 0 is used for the whole
    // background.
    const std::uint8_t* in =
        graphics ? screen.pixels().data() + static_cast<std::size_t>(top) * width : nullptr;
    for (std::size_t i = 0; i < static_cast<std::size_t>(bottom - top) * width; ++i) {
        // The mask keeps the index inside the 16 entries: 0x13 picks colour 3.
        const Rgba colour = colours[graphics ? in[i] & 0x0F : 0];
        out[0] = colour.red;
        out[1] = colour.green;
        out[2] = colour.blue;
        out[3] = colour.alpha;
        out += RgbaImage::kBytesPerPixel;
    }
}

// Only set bits are painted, so the pixels behind a character stay visible around its strokes.
void paintGlyph(const Glyph& glyph, int left, int top, int height, Rgba colour, RgbaImage& image) {
    for (int y = 0; y < height; ++y) {
        if (glyph.rows[y] == 0) continue;
        for (int x = 0; x < kCellWidth; ++x) {
            if (glyph.pixelSet(x, y)) image.set(left + x, top + y, colour);
        }
    }
}

// One text row: the pixels behind it, then its characters' glyphs.
void paintRow(const Screen& screen, const CellFont& font, int row, RgbaImage& image) {
    const int height = font.cellHeight();
    // With 16-pixel cells, row 3 covers pixel rows [32, 48). Painting the background again also
    // wipes the row's old glyphs and cursor.
    paintPixels(screen, (row - 1) * height, row * height, image);
    for (int column = 1; column <= screen.columns(); ++column) {
        const Cell cell = screen.cell(row, column);
        paintGlyph(font.glyph(cell.byte), (column - 1) * kCellWidth, (row - 1) * height, height,
                   paletteColour(screen.mode(), cell.colour), image);
    }
}

// Past the end of a row the cursor stands where the next character will go: column 1 of
// the next row. On the last row that character scrolls the screen first, so no cell shows it.
std::optional<CursorCell> cursorCellOf(const Screen& screen) {
    if (!screen.cursorVisible()) return std::nullopt;
    CursorCell cell{screen.cursorRow(), screen.cursorColumn()};
    // On an 80-column screen, row 5 column 81 becomes row 6 column 1.
    if (cell.column > screen.columns()) {
        if (cell.row >= screen.rows()) return std::nullopt;
        ++cell.row;
        cell.column = 1;
    }
    return cell;
}

void paintCursor(const Screen& screen, CursorCell cell, int cellHeight, RgbaImage& image) {
    const Rgba colour = paletteColour(screen.mode(), screen.textColour());
    // In row 3 of 16-pixel cells the cursor fills pixel rows 46 and 47, over whatever the glyph
    // has there.
    const int top = cell.row * cellHeight - kCursorThickness;
    for (int y = top; y < cell.row * cellHeight; ++y) {
        for (int x = (cell.column - 1) * kCellWidth; x < cell.column * kCellWidth; ++x) {
            image.set(x, y, colour);
        }
    }
}

// The length comes from the screen alone, so before must hold at least as many cells. Comparing
// only within one mode ensures this. On 80 columns, row 3 is cells 160 to 239.
bool rowCellsDiffer(const Screen& screen, const std::vector<Cell>& before, int row) {
    const auto columns = static_cast<std::size_t>(screen.columns());
    const auto first = static_cast<std::size_t>(row - 1) * columns;
    return !std::equal(screen.cells().begin() + static_cast<std::ptrdiff_t>(first),
                       screen.cells().begin() + static_cast<std::ptrdiff_t>(first + columns),
                       before.begin() + static_cast<std::ptrdiff_t>(first));
}

// Compares the pixel rows [top, bottom); before must come from a screen of the same mode, as for
// the cells.
bool rowPixelsDiffer(const Screen& screen, const std::vector<std::uint8_t>& before, int top,
                     int bottom) {
    const auto width = static_cast<std::size_t>(screen.pixelWidth());
    const auto first = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(top) * width);
    const auto last = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(bottom) * width);
    return !std::equal(screen.pixels().begin() + first, screen.pixels().begin() + last,
                       before.begin() + first);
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
    const CellFont& font = fonts.forCellHeight(cellHeight);
    for (int row = 1; row <= screen.rows(); ++row) paintRow(screen, font, row, image);
    if (const auto cursor = cursorCellOf(screen)) paintCursor(screen, *cursor, cellHeight, image);
}

PixelRows ScreenRenderer::render(const Screen& screen, RgbaImage& image) {
    const PixelSize size = imageSizeOf(screen.mode());
    // Any of these makes the remembered state useless for comparing. The image is checked by size
    // alone, so the caller must pass the same one, unaltered, between renders.
    const bool whole = &screen != screen_ || !mode_ || *mode_ != screen.mode() ||
                       image.width() != size.width || image.height() != size.height;
    if (whole) {
        renderScreen(screen, fonts_, image);
    } else {
        paintChangedRows(screen, image);
    }
    // The remembered state is replaced only after painting, because paintChangedRows needs the old
    // one to compare with.
    screen_ = &screen;
    mode_ = screen.mode();
    cells_ = screen.cells();
    // A key typed moves no pixel: the 300 KB are copied only when they changed.
    if (whole || screen.pixelRevision() != pixelRevision_) pixels_ = screen.pixels();
    pixelRevision_ = screen.pixelRevision();
    cursor_ = cursorCellOf(screen);
    const PixelRows changed = whole ? PixelRows{0, size.height} : changed_;
    // paintChangedRows extends whatever range it finds here, so the next render must start with an
    // empty one.
    changed_ = {};
    return changed;
}

void ScreenRenderer::paintChangedRows(const Screen& screen, RgbaImage& image) {
    const int cellHeight = cellHeightOf(screen);
    const CellFont& font = fonts_.forCellHeight(cellHeight);
    const auto cursor = cursorCellOf(screen);
    // An unchanged revision saves comparing the pixels of every row.
    const bool pixelsMoved =
        screen.info().hasGraphics() && screen.pixelRevision() != pixelRevision_;
    for (int row = 1; row <= screen.rows(); ++row) {
        const int top = (row - 1) * cellHeight;
        // When the cursor moves from row 5 to row 6, both are painted: row 5 to wipe it, row 6 to
        // show it. A visible cursor's row is repainted, and so reported, even if nothing moved.
        const bool cursorHere = (cursor && cursor->row == row) || (cursor_ && cursor_->row == row);
        if (!cursorHere && !rowCellsDiffer(screen, cells_, row) &&
            !(pixelsMoved && rowPixelsDiffer(screen, pixels_, top, top + cellHeight))) {
            continue;
        }
        paintRow(screen, font, row, image);
        // One range spans all changes: if rows 2 and 9 of 16 pixels change, it is [16, 144), with
        // the untouched rows between them included.
        changed_.top = changed_.empty() ? top : changed_.top;
        changed_.bottom = top + cellHeight;
    }
    // The cursor's row was repainted in the loop, so these pixels already lie within changed_.
    if (cursor) paintCursor(screen, *cursor, cellHeight, image);
}

}  // namespace wex
