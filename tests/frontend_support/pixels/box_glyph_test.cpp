// The box-drawing characters, drawn in code because the Debian console fonts fold every
// double line into a single one: each has a picture of its own, the single-line ones are the
// font's, and at 8 x 16 all of them are those of the VGA design.
#include <gtest/gtest.h>

#include <string>

#include "core/cp437.h"
#include "frontend_support/pixels/box_glyphs.h"
#include "frontend_support/pixels/cell_font.h"
#include "frontend_support/pixels/psf_font.h"
#include "glyph_picture.h"
#include "test_fonts.h"
#include "unpacked_fonts.h"

namespace wex {
namespace {

using test_support::picture;

bool isBoxDrawing(int byte) {
    return byte >= 0xB3 && byte <= 0xDA && byte != 0xDB;
}

PsfFont consoleFont(const char* name) {
    return test_support::unpackedConsoleFont(name);
}

Glyph fontGlyph(const PsfFont& font, char32_t character, int height) {
    Glyph glyph;
    const int index = font.glyphFor(character);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            if (font.pixelSet(index, x, y)) glyph.rows[y] |= static_cast<std::uint8_t>(0x80 >> x);
        }
    }
    return glyph;
}

struct FontCase {
    const char* file;
    int height;
};
constexpr FontCase kWindowFonts[] = {{"Uni2-VGA16.psf", 16}, {"Uni2-VGA8.psf", 8}};

TEST(BoxGlyph, EveryBoxCharacterHasAPictureOfItsOwn) {
    for (const FontCase& f : kWindowFonts) {
        const CellFont font(consoleFont(f.file), f.height);
        for (int a = 0xB3; a <= 0xDA; ++a) {
            if (!isBoxDrawing(a)) continue;
            EXPECT_EQ(font.source(static_cast<std::uint8_t>(a)), GlyphSource::Drawn) << a;
            for (int b = a + 1; b <= 0xDA; ++b) {
                if (!isBoxDrawing(b)) continue;
                EXPECT_NE(font.glyph(static_cast<std::uint8_t>(a)),
                          font.glyph(static_cast<std::uint8_t>(b)))
                    << f.file << ": bytes " << a << " and " << b << " look alike";
            }
        }
    }
}

// The font's own single-line glyphs, which the drawn ones must join.
TEST(BoxGlyph, SingleLineCharactersAreTheFontsOwn) {
    const std::u32string singles = U"│┤┐└┴┬├─┼┘┌";
    for (const FontCase& f : kWindowFonts) {
        const PsfFont psf = consoleFont(f.file);
        const CellFont font(psf, f.height);
        for (const char32_t character : singles) {
            const auto byte = unicodeToCp437(character);
            ASSERT_TRUE(byte.has_value());
            EXPECT_EQ(picture(font.glyph(*byte), f.height),
                      picture(fontGlyph(psf, character, f.height), f.height))
                << f.file << " byte " << int{*byte};
        }
    }
}

// A sibling font of the same package keeps the VGA design's double lines at 8 x 16.
TEST(BoxGlyph, AtEightBySixteenEveryCharacterIsTheVgaDesign) {
    const PsfFont reference = consoleFont("FullGreek-VGA16.psf");
    const CellFont font(consoleFont("Uni2-VGA16.psf"), 16);
    for (int byte = 0xB3; byte <= 0xDA; ++byte) {
        if (!isBoxDrawing(byte)) continue;
        const char32_t character = cp437ToUnicode(static_cast<std::uint8_t>(byte));
        ASSERT_GE(reference.glyphFor(character), 0) << byte;
        EXPECT_EQ(picture(font.glyph(static_cast<std::uint8_t>(byte)), 16),
                  picture(fontGlyph(reference, character, 16), 16))
            << "byte " << byte;
    }
}

// At 8 x 8 the double lines are two lines with a gap, on both axes.
TEST(BoxGlyph, AtEightByEightDoubleLinesStayApart) {
    const CellFont font(consoleFont("Uni2-VGA8.psf"), 8);
    const Glyph& vertical = font.glyph(0xBA);    // ║
    const Glyph& horizontal = font.glyph(0xCD);  // ═
    for (int y = 0; y < 8; ++y) {
        int runs = 0;
        for (int x = 0; x < kCellWidth; ++x)
            runs += vertical.pixelSet(x, y) && (x == 0 || !vertical.pixelSet(x - 1, y));
        EXPECT_EQ(runs, 2) << "row " << y;
    }
    int fullRows = 0;
    for (int y = 0; y < 8; ++y) {
        fullRows += horizontal.rows[y] == 0xFF;
        if (y > 0) {
            EXPECT_FALSE(horizontal.rows[y] == 0xFF && horizontal.rows[y - 1] == 0xFF) << y;
        }
    }
    EXPECT_EQ(fullRows, 2);
}

// Fonts whose single lines stand elsewhere get their double lines beside them.
TEST(BoxGlyph, TheGeometryFollowsTheFontsSingleLines) {
    struct Case {
        const char* what;
        test_support::RowPattern rows;
        BoxGeometry expected;
    };
    // Glyph 1 is the vertical line, glyph 2 the horizontal one.
    const Case cases[] = {
        {"lines in columns 2 and 3, row 5",
         [](int glyph, int row) -> std::uint8_t {
             return glyph == 1 ? 0x30 : (glyph == 2 && row == 5) ? 0xFF : 0;
         },
         {2, 3, 5}},
        {"a line too far left for a double one: the usual",
         [](int glyph, int row) -> std::uint8_t {
             return glyph == 1 ? 0xC0 : (glyph == 2 && row == 5) ? 0xFF : 0;
         },
         {3, 4, 7}},
        {"no horizontal line: the usual",
         [](int glyph, int) -> std::uint8_t { return glyph == 1 ? 0x18 : 0; },
         {3, 4, 7}},
    };
    for (const Case& c : cases) {
        const PsfFont font =
            parsePsf(test_support::psf1Font(16, {{}, {U'│'}, {U'─'}}, c.rows), "test");
        EXPECT_EQ(boxGeometryOf(font, 16), c.expected) << c.what;
    }
    const PsfFont without = parsePsf(test_support::psf1Font(16, {{U'A'}}), "test");
    EXPECT_EQ(boxGeometryOf(without, 16), (BoxGeometry{3, 4, 7}));
}

TEST(BoxGlyph, OtherBytesAreNotBoxCharacters) {
    for (const int byte : {0x20, 0x41, 0xB0, 0xB2, 0xDB, 0xDF, 0xFE}) {
        EXPECT_FALSE(drawnBoxCharacter(static_cast<std::uint8_t>(byte), 16, {}).has_value())
            << byte;
    }
}

}  // namespace
}  // namespace wex
