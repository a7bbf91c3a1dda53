#include "frontends/terminal/cell_composition.h"

#include <array>
#include <bit>
#include <cstring>

#include "core/cp437.h"
#include "frontends/terminal/ascii_glyphs.h"
#include "frontends/terminal/palette.h"

namespace wex {

namespace {

constexpr char32_t kBrailleBlank = U'\u2800';
constexpr char32_t kUpperHalf = U'▀';
constexpr char32_t kLowerHalf = U'▄';
constexpr char32_t kFullBlock = U'█';

// The bit of each braille dot, by dot column and dot row.
constexpr std::array<std::array<int, 4>, 2> kBrailleBits = {{{0, 1, 2, 6}, {3, 4, 5, 7}}};

// Counts the lit pixels of a rectangle by colour: a line one pixel thin must still show.
class PixelTally {
  public:
    PixelTally(const Screen& screen, ScreenMode mode) : screen_(screen), mode_(mode) {}

    bool add(int left, int top, int width, int height) {
        bool lit = false;
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                const std::uint8_t colour = screen_.pixel(x, y);
                if (colour == 0) continue;
                ++counts_[vgaColourOf(mode_, colour)];
                lit = true;
            }
        }
        return lit;
    }

    // The colour most pixels have, 0 when none is lit.
    std::uint8_t commonest() const {
        std::uint8_t best = 0;
        for (std::uint8_t colour = 1; colour < 16; ++colour) {
            if (counts_[colour] > counts_[best]) best = colour;
        }
        return best;
    }

  private:
    const Screen& screen_;
    ScreenMode mode_;
    std::array<int, 16> counts_{};
};

// Most of a graphics screen is dark, and a quick look at the bytes tells so: eight at a time.
bool allDark(const Screen& screen, int left, int top, int width, int height) {
    const int stride = screen.pixelWidth();
    const std::uint8_t* row = screen.pixels().data() + top * stride + left;
    std::uint64_t lit = 0;
    for (int y = 0; y < height; ++y, row += stride) {
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, row + x, sizeof eight);
            lit |= eight;
        }
        for (; x < width; ++x) lit |= row[x];
    }
    return lit == 0;
}

// The braille dots of a rectangle that have a lit pixel, as the bits of the braille pattern;
// the tally counts their colours.
int litDots(PixelTally& tally, int left, int top, int width, int height) {
    int dots = 0;
    for (int dotColumn = 0; dotColumn < 2; ++dotColumn) {
        const int x0 = left + dotColumn * width / 2;
        const int x1 = left + (dotColumn + 1) * width / 2;
        for (int dotRow = 0; dotRow < 4; ++dotRow) {
            const int y0 = top + dotRow * height / 4;
            const int y1 = top + (dotRow + 1) * height / 4;
            if (tally.add(x0, y0, x1 - x0, y1 - y0)) dots |= 1 << kBrailleBits[dotColumn][dotRow];
        }
    }
    return dots;
}

// A printed glyph as the terminal's character set can show it.
TerminalCell glyphCell(std::uint8_t byte, std::uint8_t colour, GraphicsStyle style) {
    if (style != GraphicsStyle::Ascii) return TerminalCell{cp437ToUnicode(byte), colour, 0};
    const AsciiGlyph glyph = asciiGlyph(byte);
    if (glyph.lineDrawing != '\0') {
        return TerminalCell{static_cast<char32_t>(glyph.lineDrawing), colour, 0, true};
    }
    return TerminalCell{static_cast<char32_t>(glyph.ascii), colour, 0};
}

bool isBlank(std::uint8_t byte) {
    return byte == 0x00 || byte == ' ' || byte == 0xFF;
}

TerminalCell pixelCell(const Screen& screen, int left, int top, int width, int height,
                       GraphicsStyle style) {
    if (style == GraphicsStyle::Braille) return brailleCell(screen, left, top, width, height);
    if (style == GraphicsStyle::HalfBlock) return halfBlockCell(screen, left, top, width, height);
    return coverageCell(screen, left, top, width, height);
}

}  // namespace

int terminalColumnsPerCell(ScreenMode mode) {
    return mode == ScreenMode::Mode1 ? 2 : 1;
}

int terminalColumnsFor(ScreenMode mode) {
    return modeInfo(mode).columns * terminalColumnsPerCell(mode);
}

TerminalCell brailleCell(const Screen& screen, int left, int top, int width, int height) {
    PixelTally tally(screen, screen.mode());
    const int dots = litDots(tally, left, top, width, height);
    if (dots == 0) return TerminalCell{U' ', 7, 0};
    return TerminalCell{kBrailleBlank + static_cast<char32_t>(dots), tally.commonest(), 0};
}

TerminalCell halfBlockCell(const Screen& screen, int left, int top, int width, int height) {
    PixelTally upper(screen, screen.mode());
    PixelTally lower(screen, screen.mode());
    upper.add(left, top, width, height / 2);
    lower.add(left, top + height / 2, width, height - height / 2);
    const std::uint8_t up = upper.commonest();
    const std::uint8_t down = lower.commonest();
    if (up == 0 && down == 0) return TerminalCell{U' ', 7, 0};
    if (up == 0) return TerminalCell{kLowerHalf, down, 0};
    if (down == 0) return TerminalCell{kUpperHalf, up, 0};
    if (up == down) return TerminalCell{kFullBlock, up, 0};
    return TerminalCell{kUpperHalf, up, down};
}

TerminalCell coverageCell(const Screen& screen, int left, int top, int width, int height) {
    PixelTally tally(screen, screen.mode());
    const int dots = std::popcount(static_cast<unsigned>(litDots(tally, left, top, width, height)));
    if (dots == 0) return TerminalCell{U' ', 7, 0};
    return TerminalCell{static_cast<char32_t>(coverageGlyph(dots)), tally.commonest(), 0};
}

TerminalCell composeCell(const Screen& screen, int row, int column, GraphicsStyle style) {
    const int perCell = terminalColumnsPerCell(screen.mode());
    const int gridColumn = column / perCell;
    const Cell& cell = screen.cell(row + 1, gridColumn + 1);
    // Blanks keep the cell's colour, so a line of text needs no colour change between words.
    const TerminalCell blank{U' ', vgaColourOf(screen.mode(), cell.colour), 0};
    if (!isBlank(cell.byte)) {
        // A wide cell shows its character in the left half and a blank in the right.
        if (column % perCell != 0) return blank;
        return glyphCell(cell.byte, blank.foreground, style);
    }
    const ModeInfo& info = screen.info();
    if (!info.hasGraphics()) return blank;
    const int width = info.cellWidth() / perCell;
    const int height = info.cellHeight();
    const int left = gridColumn * info.cellWidth() + (column % perCell) * width;
    const int top = row * height;
    if (allDark(screen, left, top, width, height)) return blank;
    const TerminalCell drawn = pixelCell(screen, left, top, width, height, style);
    return drawn.glyph == U' ' ? blank : drawn;
}

}  // namespace wex
