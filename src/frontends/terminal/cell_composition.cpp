#include "frontends/terminal/cell_composition.h"

#include <array>
#include <cstring>

#include "core/cp437.h"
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

bool isBlank(std::uint8_t byte) {
    return byte == 0x00 || byte == ' ' || byte == 0xFF;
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

TerminalCell composeCell(const Screen& screen, int row, int column, GraphicsStyle style) {
    const int perCell = terminalColumnsPerCell(screen.mode());
    const int gridColumn = column / perCell;
    const Cell& cell = screen.cell(row + 1, gridColumn + 1);
    // Blanks keep the cell's colour, so a line of text needs no colour change between words.
    const TerminalCell blank{U' ', vgaColourOf(screen.mode(), cell.colour), 0};
    if (!isBlank(cell.byte)) {
        // A wide cell shows its character in the left half and a blank in the right.
        if (column % perCell != 0) return blank;
        return TerminalCell{cp437ToUnicode(cell.byte), blank.foreground, 0};
    }
    const ModeInfo& info = screen.info();
    if (!info.hasGraphics()) return blank;
    const int width = info.cellWidth() / perCell;
    const int height = info.cellHeight();
    const int left = gridColumn * info.cellWidth() + (column % perCell) * width;
    const int top = row * height;
    if (allDark(screen, left, top, width, height)) return blank;
    const TerminalCell drawn = style == GraphicsStyle::Braille
                                   ? brailleCell(screen, left, top, width, height)
                                   : halfBlockCell(screen, left, top, width, height);
    return drawn.glyph == U' ' ? blank : drawn;
}

}  // namespace wex
