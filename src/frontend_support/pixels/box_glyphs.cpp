/*
 * Draws code page 437's box-drawing characters, bytes 0xB3 to 0xDA, from a table giving the weight
 * of each of a character's four arms, so that no bitmap is stored for them. The geometry is
 * measured first, from the font's own line characters, and then passed in with each byte to draw,
 * which keeps drawn lines level with the font's. Painting sets each arm from the cell's edge
 * inward; only where an arm ends depends on the arms across it.
 */
#include "frontend_support/pixels/box_glyphs.h"

#include <algorithm>
#include <array>

namespace wex {

namespace {

// The order matters: vertical() and horizontal() take the greater of two weights, and the stop
// tests use None as false.
enum Weight : std::uint8_t { None, Single, Double };

// Where two opposite arms are both present they have the same weight, so the greater of the two
// describes the whole axis. An entry mixing Single and Double on one axis would break that.
struct BoxCharacter {
    std::uint8_t byte;
    Weight up;
    Weight down;
    Weight left;
    Weight right;
};

// clang-format off
constexpr std::array kBoxCharacters{
    BoxCharacter{0xB3, Single, Single, None,   None},    // │
    BoxCharacter{0xB4, Single, Single, Single, None},    // ┤
    BoxCharacter{0xB5, Single, Single, Double, None},    // ╡
    BoxCharacter{0xB6, Double, Double, Single, None},    // ╢
    BoxCharacter{0xB7, None,   Double, Single, None},    // ╖
    BoxCharacter{0xB8, None,   Single, Double, None},    // ╕
    BoxCharacter{0xB9, Double, Double, Double, None},    // ╣
    BoxCharacter{0xBA, Double, Double, None,   None},    // ║
    BoxCharacter{0xBB, None,   Double, Double, None},    // ╗
    BoxCharacter{0xBC, Double, None,   Double, None},    // ╝
    BoxCharacter{0xBD, Double, None,   Single, None},    // ╜
    BoxCharacter{0xBE, Single, None,   Double, None},    // ╛
    BoxCharacter{0xBF, None,   Single, Single, None},    // ┐
    BoxCharacter{0xC0, Single, None,   None,   Single},  // └
    BoxCharacter{0xC1, Single, None,   Single, Single},  // ┴
    BoxCharacter{0xC2, None,   Single, Single, Single},  // ┬
    BoxCharacter{0xC3, Single, Single, None,   Single},  // ├
    BoxCharacter{0xC4, None,   None,   Single, Single},  // ─
    BoxCharacter{0xC5, Single, Single, Single, Single},  // ┼
    BoxCharacter{0xC6, Single, Single, None,   Double},  // ╞
    BoxCharacter{0xC7, Double, Double, None,   Single},  // ╟
    BoxCharacter{0xC8, Double, None,   None,   Double},  // ╚
    BoxCharacter{0xC9, None,   Double, None,   Double},  // ╔
    BoxCharacter{0xCA, Double, None,   Double, Double},  // ╩
    BoxCharacter{0xCB, None,   Double, Double, Double},  // ╦
    BoxCharacter{0xCC, Double, Double, None,   Double},  // ╠
    BoxCharacter{0xCD, None,   None,   Double, Double},  // ═
    BoxCharacter{0xCE, Double, Double, Double, Double},  // ╬
    BoxCharacter{0xCF, Single, None,   Double, Double},  // ╧
    BoxCharacter{0xD0, Double, None,   Single, Single},  // ╨
    BoxCharacter{0xD1, None,   Single, Double, Double},  // ╤
    BoxCharacter{0xD2, None,   Double, Single, Single},  // ╥
    BoxCharacter{0xD3, Double, None,   None,   Single},  // ╙
    BoxCharacter{0xD4, Single, None,   None,   Double},  // ╘
    BoxCharacter{0xD5, None,   Single, None,   Double},  // ╒
    BoxCharacter{0xD6, None,   Double, None,   Single},  // ╓
    BoxCharacter{0xD7, Double, Double, Single, Single},  // ╫
    BoxCharacter{0xD8, Single, Single, Double, Double},  // ╪
    BoxCharacter{0xD9, Single, None,   Single, None},    // ┘
    BoxCharacter{0xDA, None,   Single, None,   Single},  // ┌
};
// clang-format on

// Draws one character. Every line runs from its edge of the cell to the lines across it.
// Where a double line meets the other axis, each of its two lines stops at the nearer line
// across it when a double line also comes from its side (the inner corner of a double box),
// and at the farther one otherwise (the outer corner); a single line between two double
// arms stops at the nearer one too, unless it passes straight through.
class BoxPainter {
  public:
    BoxPainter(const BoxCharacter& box, int height, BoxGeometry geometry)
        : box_(box), height_(height), g_(geometry) {}

    // The arms may overlap at the crossing and be painted in any order, since pixels are only ever
    // added.
    Glyph paint() {
        paintHorizontalArm(box_.left, true);
        paintHorizontalArm(box_.right, false);
        paintVerticalArm(box_.up, true);
        paintVerticalArm(box_.down, false);
        return glyph_;
    }

  private:
    // A double line surrounds the place of the single one: with singleRow 7 its rows are 6 and 8,
    // and row 7 stays open between them.
    int topRow() const { return g_.singleRow - 1; }
    int bottomRow() const { return g_.singleRow + 1; }
    // Each vertical line of a double pair is two pixels wide. With single columns 3 and 4, the
    // left one covers 2 and 3, the right one 5 and 6, and column 4 is the gap.
    int leftLineLeft() const { return g_.singleLeft - 1; }
    int rightLineRight() const { return g_.singleRight + 2; }
    Weight vertical() const { return std::max(box_.up, box_.down); }
    Weight horizontal() const { return std::max(box_.left, box_.right); }

    // The upper line looks at the up arm and the lower at the down arm. For 0xBB (down and left
    // double), with single columns 3 and 4 and row 7, row 6 runs over columns 0 to 6, the outer
    // corner, while row 8 stops at column 3, the inner one.
    void paintHorizontalArm(Weight weight, bool leftArm) {
        if (weight == Single) paintRowPart(g_.singleRow, leftArm, singleRowStopsNear());
        if (weight == Double) {
            paintRowPart(topRow(), leftArm, box_.up == Double);
            paintRowPart(bottomRow(), leftArm, box_.down == Double);
        }
    }

    void paintVerticalArm(Weight weight, bool upArm) {
        if (weight == Single)
            paintColumnPart(g_.singleLeft, g_.singleRight, upArm, singleColumnStopsNear());
        if (weight == Double) {
            // Here the sides are left and right: for 0xBB the left line starts at row 8, below the
            // inner corner, and the right line at row 6.
            paintColumnPart(leftLineLeft(), g_.singleLeft, upArm, box_.left == Double);
            paintColumnPart(g_.singleRight + 1, rightLineRight(), upArm, box_.right == Double);
        }
    }

    // True for 0xB6, whose left arm ends on the left vertical line; false for 0xD7, whose two arms
    // overlap across the gap, and for 0xB7, where the arm must reach the far line to close the
    // corner.
    bool singleRowStopsNear() const {
        return box_.up == Double && box_.down == Double && !(box_.left && box_.right);
    }
    bool singleColumnStopsNear() const {
        return box_.left == Double && box_.right == Double && !(box_.up && box_.down);
    }

    // A part of a horizontal line, from the cell's edge to the vertical lines.
    void paintRowPart(int row, bool leftArm, bool stopsNear) {
        // With no vertical arm the full width stays, so 0xC4 and 0xCD paint the same row twice. A
        // character with one lone arm would come out as a full line too.
        int first = 0;
        int last = kCellWidth - 1;
        if (vertical() == Single) {
            if (leftArm) {
                // The arm covers the full width of a single line, so a corner such as 0xBF has no
                // notch; stopsNear plays no part here.
                last = g_.singleRight;
            } else {
                first = g_.singleLeft;
            }
        } else if (vertical() == Double) {
            if (leftArm) {
                last = stopsNear ? g_.singleLeft : rightLineRight();
            } else {
                first = stopsNear ? g_.singleRight + 1 : leftLineLeft();
            }
        }
        for (int x = first; x <= last; ++x) set(x, row);
    }

    // A part of a vertical line of columns left to right, from the cell's edge to the
    // horizontal lines.
    void paintColumnPart(int left, int right, bool upArm, bool stopsNear) {
        int first = 0;
        int last = height_ - 1;
        if (horizontal() == Single) {
            if (upArm) {
                last = g_.singleRow;
            } else {
                first = g_.singleRow;
            }
        } else if (horizontal() == Double) {
            if (upArm) {
                // For an arm from above the nearer line is the top one; for an arm from below it
                // is the bottom one.
                last = stopsNear ? topRow() : bottomRow();
            } else {
                first = stopsNear ? bottomRow() : topRow();
            }
        }
        for (int y = first; y <= last; ++y) {
            for (int x = left; x <= right; ++x) set(x, y);
        }
    }

    // The leftmost pixel is the top bit. Neither coordinate is checked, so the geometry must leave
    // room for the double lines within the cell and its height.
    void set(int x, int y) { glyph_.rows[y] |= static_cast<std::uint8_t>(0x80 >> x); }

    const BoxCharacter& box_;
    int height_;
    BoxGeometry g_;
    Glyph glyph_;
};

// The pixels of a glyph's row as a column range; false when the row is empty.
bool setColumns(const PsfFont& font, int glyph, int row, int& first, int& last) {
    // A gap between set pixels counts as part of the range. On an empty row first is left at -1
    // and last unchanged, so neither may be used.
    first = -1;
    for (int x = 0; x < font.width(); ++x) {
        if (!font.pixelSet(glyph, x, row)) continue;
        if (first < 0) first = x;
        last = x;
    }
    return first >= 0;
}

}  // namespace

BoxGeometry boxGeometryOf(const PsfFont& font, int cellHeight) {
    BoxGeometry usual{3, 4, cellHeight / 2 - 1};
    // Measured into a copy, because a failed measurement may leave it half overwritten and the
    // usual values must still be there to return.
    BoxGeometry found = usual;
    const int vertical = font.glyphFor(kBoxGeometryVertical);
    const int horizontal = font.glyphFor(kBoxGeometryHorizontal);
    if (vertical < 0 || horizontal < 0) return usual;
    // The vertical character is sampled at the middle row only.
    if (!setColumns(font, vertical, cellHeight / 2, found.singleLeft, found.singleRight))
        return usual;
    found.singleRow = -1;
    for (int y = 0; y < cellHeight && found.singleRow < 0; ++y) {
        // The topmost set pixel of the left edge counts, where the line must meet its neighbour's.
        // If there is none, singleRow stays -1 and the check below rejects it.
        if (font.pixelSet(horizontal, 0, y)) found.singleRow = y;
    }
    // Room for the double lines on both sides.
    const bool fits = found.singleLeft >= 1 && found.singleRight + 2 < kCellWidth &&
                      found.singleRow >= 1 && found.singleRow + 1 < cellHeight;
    // All or nothing: one value that does not fit discards the other two as well, so measured and
    // usual positions are never mixed.
    return fits ? found : usual;
}

std::optional<Glyph> drawnBoxCharacter(std::uint8_t byte, int cellHeight, BoxGeometry geometry) {
    for (const BoxCharacter& box : kBoxCharacters) {
        if (box.byte == byte) return BoxPainter(box, cellHeight, geometry).paint();
    }
    return std::nullopt;
}

}  // namespace wex
