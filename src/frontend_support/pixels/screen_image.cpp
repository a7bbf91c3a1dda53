/*
 * Turns a screen into RGBA pixels, either whole or only where it differs from the last render.
 * Both ways paint cells through paintCells, background first and glyphs over it, and draw the
 * cursor last so that no cell covers it. ScreenRenderer keeps copies of the cells, pixels and
 * cursor it last saw, compares each text row with them and repaints one run of columns in a row
 * that changed. The copies are replaced only after painting, since the comparison needs the old
 * ones.
 */
#include "frontend_support/pixels/screen_image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace wex {

namespace {

constexpr int kTextCellHeight = 16;
// The cursor covers the cell's two lowest pixel rows, as the BIOS cursor did.
constexpr int kCursorThickness = 2;

// The text-only screen is 400 pixels high with 25 rows, so its cells are 400 / 25 = 16 high.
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

// The screen's pixels of an area straight into the image; a colour index's upper bits never
// count, as on the card.
void paintPixels(const Screen& screen, PixelArea area, RgbaImage& image) {
    const std::array<Rgba, 16> colours = modeColours(screen.mode());
    const auto width = static_cast<std::size_t>(image.width());
    const bool graphics = screen.info().hasGraphics();
    for (int y = area.top; y < area.bottom; ++y) {
        // One index serves both buffers, so the image must be as wide as the screen's own pixels.
        const std::size_t first =
            static_cast<std::size_t>(y) * width + static_cast<std::size_t>(area.left);
        std::uint8_t* out = image.bytes() + first * RgbaImage::kBytesPerPixel;
        // Without graphics there are no pixels to read: the pointer stays null, is never followed,
        // and the area gets colour 0.
        const std::uint8_t* in = graphics ? screen.pixels().data() + first : nullptr;
        for (int x = area.left; x < area.right; ++x) {
            // The mask also keeps the index inside the 16 colours: 0x13 becomes 3.
            std::memcpy(out, &colours[graphics ? *in++ & 0x0F : 0], RgbaImage::kBytesPerPixel);
            out += RgbaImage::kBytesPerPixel;
        }
    }
}

// Paints set bits only, so the background shows between them. The cell's background must be
// painted first, or the strokes of an earlier glyph would remain.
void paintGlyph(const Glyph& glyph, int left, int top, int height, Rgba colour, RgbaImage& image) {
    for (int y = 0; y < height; ++y) {
        if (glyph.rows[y] == 0) continue;
        for (int x = 0; x < kCellWidth; ++x) {
            if (glyph.pixelSet(x, y)) image.set(left + x, top + y, colour);
        }
    }
}

// The cells [first, last] of a text row: the pixels behind them, then their glyphs.
PixelArea paintCells(const Screen& screen, const CellFont& font, int row, int first, int last,
                     RgbaImage& image) {
    const int height = font.cellHeight();
    // Rows and columns count from 1, pixels from 0 with the right and bottom ends left out: row 2,
    // columns 3 to 5 at height 16 give x from 16 to 40 and y from 16 to 32.
    const PixelArea area{(first - 1) * kCellWidth, (row - 1) * height, last * kCellWidth,
                         row * height};
    paintPixels(screen, area, image);
    for (int column = first; column <= last; ++column) {
        const Cell cell = screen.cell(row, column);
        paintGlyph(font.glyph(cell.byte), (column - 1) * kCellWidth, (row - 1) * height, height,
                   paletteColour(screen.mode(), cell.colour), image);
    }
    return area;
}

// Past the end of a row the cursor stands where the next character will go: column 1 of
// the next row. On the last row that character scrolls the screen first, so no cell shows it.
std::optional<CursorCell> cursorCellOf(const Screen& screen) {
    if (!screen.cursorVisible()) return std::nullopt;
    CursorCell cell{screen.cursorRow(), screen.cursorColumn()};
    // On an 80-column screen, column 81 of row 3 becomes column 1 of row 4.
    if (cell.column > screen.columns()) {
        if (cell.row >= screen.rows()) return std::nullopt;
        ++cell.row;
        cell.column = 1;
    }
    return cell;
}

void paintCursor(const Screen& screen, CursorCell cell, int cellHeight, RgbaImage& image) {
    const Rgba colour = paletteColour(screen.mode(), screen.textColour());
    // The row number times the height is the first pixel row below the cell: for row 1 at height
    // 16 the cursor fills pixel rows 14 and 15.
    const int top = cell.row * cellHeight - kCursorThickness;
    for (int y = top; y < cell.row * cellHeight; ++y) {
        for (int x = (cell.column - 1) * kCellWidth; x < cell.column * kCellWidth; ++x) {
            image.set(x, y, colour);
        }
    }
}

// Compares pixel rows from top up to but not including bottom. The older copy must reach at least
// as far as bottom, which holds while the mode is unchanged.
bool rowPixelsDiffer(const Screen& screen, const std::vector<std::uint8_t>& before, int top,
                     int bottom) {
    const auto width = static_cast<std::size_t>(screen.pixelWidth());
    const auto first = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(top) * width);
    const auto last = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(bottom) * width);
    return !std::equal(screen.pixels().begin() + first, screen.pixels().begin() + last,
                       before.begin() + first);
}

}  // namespace

PixelArea PixelArea::joined(PixelArea other) const {
    // An empty area must not count: the default one at 0, 0 would stretch the result to the
    // image's top left corner.
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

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
    for (int row = 1; row <= screen.rows(); ++row) {
        paintCells(screen, font, row, 1, screen.columns(), image);
    }
    if (const auto cursor = cursorCellOf(screen)) paintCursor(screen, *cursor, cellHeight, image);
}

PixelArea ScreenRenderer::render(const Screen& screen, RgbaImage& image) {
    const PixelSize size = imageSizeOf(screen.mode());
    // The saved state describes one screen in one mode, so a change of either, or an image of
    // another size, calls for a full paint. Another image of the same size goes unnoticed, so the
    // caller must pass the one painted last time.
    const bool whole = &screen != screen_ || !mode_ || *mode_ != screen.mode() ||
                       image.width() != size.width || image.height() != size.height;
    if (whole) {
        renderScreen(screen, fonts_, image);
    } else {
        paintChangedCells(screen, image);
    }
    screen_ = &screen;
    mode_ = screen.mode();
    cells_ = screen.cells();
    // A key typed moves no pixel: the 300 KB are copied only when they changed.
    if (whole || screen.pixelRevision() != pixelRevision_) pixels_ = screen.pixels();
    pixelRevision_ = screen.pixelRevision();
    cursor_ = cursorCellOf(screen);
    const PixelArea changed = whole ? PixelArea{0, 0, size.width, size.height} : changed_;
    // paintChangedCells adds to this area, so it must start empty at the next render. A render
    // that changes nothing returns an empty area.
    changed_ = {};
    return changed;
}

std::optional<std::pair<int, int>> ScreenRenderer::changedColumns(
    const Screen& screen, int row, bool pixelsMoved, std::optional<CursorCell> cursor) const {
    const int cellHeight = cellHeightOf(screen);
    const int top = (row - 1) * cellHeight;
    if (pixelsMoved && rowPixelsDiffer(screen, pixels_, top, top + cellHeight)) {
        // The background shows through the whole row, so any differing pixel repaints all its
        // columns without looking at the cells.
        return std::pair{1, screen.columns()};
    }
    std::optional<std::pair<int, int>> columns;
    const auto take = [&columns](int column) {
        // Widens the run to take in the column: changes in columns 5 and 70 give 5 to 70, and the
        // cells between are repainted too.
        columns =
            columns ? std::pair{std::min(columns->first, column), std::max(columns->second, column)}
                    : std::pair{column, column};
    };
    const auto first =
        static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(screen.columns());
    for (int column = 1; column <= screen.columns(); ++column) {
        const std::size_t at = first + static_cast<std::size_t>(column - 1);
        if (screen.cells()[at] != cells_[at]) take(column);
    }
    // The cursor's cell, where it stands now and where it stood.
    for (const auto& cell : {cursor, cursor_}) {
        if (cell && cell->row == row) take(cell->column);
    }
    return columns;
}

void ScreenRenderer::paintChangedCells(const Screen& screen, RgbaImage& image) {
    const int cellHeight = cellHeightOf(screen);
    const CellFont& font = fonts_.forCellHeight(cellHeight);
    const auto cursor = cursorCellOf(screen);
    // A changed revision only says that some pixels may differ; each row is then compared to find
    // out which.
    const bool pixelsMoved =
        screen.info().hasGraphics() && screen.pixelRevision() != pixelRevision_;
    for (int row = 1; row <= screen.rows(); ++row) {
        if (const auto columns = changedColumns(screen, row, pixelsMoved, cursor)) {
            changed_ = changed_.joined(
                paintCells(screen, font, row, columns->first, columns->second, image));
        }
    }
    if (cursor) paintCursor(screen, *cursor, cellHeight, image);
}

}  // namespace wex
