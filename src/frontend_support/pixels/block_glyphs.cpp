/*
 * Draws the block and shade characters from small coverage tests, one for each byte in a table,
 * which drawnBlock() asks about every pixel of the cell.
 */
#include "frontend_support/pixels/block_glyphs.h"

#include <array>

namespace wex {

namespace {

bool lightShade(int x, int y, int) {
    // Sets one pixel in four, staggered by row: columns 2 and 6 on even rows (0x22), 0 and 4 on
    // odd ones (0x88).
    return x % 4 == (y % 2 == 0 ? 2 : 0);
}
bool mediumShade(int x, int y, int) {
    return (x + y) % 2 == 0;
}
bool darkShade(int x, int y, int height) {
    return !lightShade(x, y, height);
}
bool fullBlock(int, int, int) {
    return true;
}
bool lowerHalf(int, int y, int height) {
    // Splits at the same row as upperHalf, so the two never overlap or leave a gap; at height 15
    // the lower half has 8 rows, the upper 7.
    return y >= height / 2;
}
bool leftHalf(int x, int, int) {
    return x < kCellWidth / 2;
}
bool rightHalf(int x, int, int) {
    return x >= kCellWidth / 2;
}
bool upperHalf(int, int y, int height) {
    return y < height / 2;
}

struct Block {
    std::uint8_t byte;
    bool (*covers)(int x, int y, int height);
};

constexpr std::array kBlocks{
    Block{0xB0, lightShade}, Block{0xB1, mediumShade}, Block{0xB2, darkShade},
    Block{0xDB, fullBlock},  Block{0xDC, lowerHalf},   Block{0xDD, leftHalf},
    Block{0xDE, rightHalf},  Block{0xDF, upperHalf},
};

}  // namespace

std::optional<Glyph> drawnBlock(std::uint8_t byte, int cellHeight) {
    for (const Block& block : kBlocks) {
        if (block.byte != byte) continue;
        Glyph glyph;
        for (int y = 0; y < cellHeight; ++y) {
            for (int x = 0; x < kCellWidth; ++x) {
                if (block.covers(x, y, cellHeight)) glyph.rows[y] |= 0x80 >> x;
            }
        }
        return glyph;
    }
    return std::nullopt;
}

}  // namespace wex
