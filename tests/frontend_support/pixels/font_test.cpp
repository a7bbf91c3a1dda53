// The console fonts: the PSF reader on fonts built here, the 256 glyphs of code page 437 in
// the real Debian fonts, the block characters drawn in code, and the message for a damaged
// font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp437.h"
#include "frontend_support/pixels/block_glyphs.h"
#include "frontend_support/pixels/cell_font.h"
#include "frontend_support/pixels/psf_font.h"
#include "frontend_support/pixels/screen_fonts.h"
#include "test_fonts.h"
#include "unpacked_fonts.h"

namespace wex {
namespace {

using test_support::Bytes;
using test_support::psf1Font;
using test_support::psf2Font;
using test_support::testPixel;

// ASSERT_EQ returns from this helper at the first wrong pixel, so a bad glyph gives one report and
// the calling test goes on.
void expectGlyphIsTestGlyph(const PsfFont& font, int glyph) {
    for (int y = 0; y < font.height(); ++y) {
        for (int x = 0; x < font.width(); ++x) {
            ASSERT_EQ(font.pixelSet(glyph, x, y), testPixel(glyph, x, y))
                << glyph << " at " << x << "," << y;
        }
    }
}

// In the table 0xFFFE starts a sequence, whose characters count only together. Both builders get
// the same table, so both versions must give the same answers.
TEST(PsfFont, BothVersionsFindGlyphsThroughTheirUnicodeTables) {
    // Glyph 0 lists A and the sequence A + combining ring; glyph 1 lists a box corner and A
    // again; glyph 2 lists the ring above alone.
    const std::vector<std::vector<char32_t>> table = {
        {U'A', 0xFFFE, U'A', U'\u030A'}, {U'┌', U'A'}, {U'\u030A'}};
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"psf1", psf1Font(16, table)},
        {"psf2", psf2Font(16, 3, table)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PsfFont font = parsePsf(c.bytes, c.name);
        EXPECT_EQ(font.width(), 8);
        EXPECT_EQ(font.height(), 16);
        EXPECT_EQ(font.glyphFor(U'A'), 0);  // the first glyph that lists it
        EXPECT_EQ(font.glyphFor(U'┌'), 1);
        // A reader that took the parts of a sequence singly would find the ring on glyph 0 first.
        EXPECT_EQ(font.glyphFor(U'\u030A'), 2);  // in a sequence only on glyph 0
        EXPECT_EQ(font.glyphFor(U'Z'), -1);
        // Glyphs past the first are compared because a wrong header length or glyph size would
        // shift their rows.
        expectGlyphIsTestGlyph(font, 1);
        expectGlyphIsTestGlyph(font, 2);
    }
}

// Most of the damage is done to a sound font, by cutting it or overwriting its bytes, so that each
// case fails for one reason.
TEST(PsfFont, DamagedFontsAreRefusedWithTheirName) {
    Bytes cutGlyphs = psf1Font(16, {{U'A'}});
    // This keeps the 4 header bytes and 100 glyphs of 16 bytes, 1604 bytes in all. A PSF1 font has
    // at least 256 glyphs, which need 4 + 256 * 16 = 4100.
    cutGlyphs.resize(4 + 100 * 16);
    Bytes cutPsf2Header = psf2Font(8, 1, {{U'A'}});
    // A PSF2 header has eight fields of 4 bytes, 32 in all, so 20 bytes end inside it.
    cutPsf2Header.resize(20);
    Bytes hugePsf2 = psf2Font(16, 1, {{U'A'}});
    hugePsf2[16] = 0xFF;  // glyph count 255 with one glyph's bitmap present
    // The count is a little-endian 32-bit field at offset 16, so this second byte raises it from
    // 255 to 65535.
    hugePsf2[17] = 0xFF;
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"unknown magic", {0x00, 0x01, 0x02, 0x03, 0x04}},
        {"psf1 header cut", {0x36, 0x04, 0x02}},
        {"psf1 glyphs cut", cutGlyphs},
        {"psf1 without table", psf1Font(16, {{U'A'}}, test_support::testRow, false)},
        {"psf1 of zero height", psf1Font(0, {})},
        {"psf2 header cut", cutPsf2Header},
        {"psf2 claiming more glyphs than it has", hugePsf2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The exception is caught by hand because its message is checked too: it must name the
        // font. An exception of another type would leave the test and fail it.
        try {
            parsePsf(c.bytes, "broken.psf");
            ADD_FAILURE() << "accepted";
        } catch (const FontUnavailable& error) {
            EXPECT_NE(std::string(error.what()).find("broken.psf"), std::string::npos)
                << error.what();
        }
    }
}

// The real fonts, as the window and the browser read them.
class ConsoleFont : public testing::Test {
  protected:
    static const ScreenFonts& fonts() { return test_support::unpackedScreenFonts(); }
    // Both fonts are unpacked on the first call, whichever height is asked for, and live until the
    // program ends, so the references stay valid across tests. A height other than 16 gives the
    // small font.
    static const PsfFont& psf(int height) {
        static const PsfFont tall = test_support::unpackedConsoleFont(kTallFontName);
        static const PsfFont small = test_support::unpackedConsoleFont(kSmallFontName);
        return height == 16 ? tall : small;
    }
};

// The code page characters without a picture: NUL, the blank and the no-break space.
bool isBlank(std::uint8_t byte) {
    return byte == 0x00 || byte == ' ' || byte == 0xFF;
}

TEST_F(ConsoleFont, EveryByteResolvesInBothFontsAndShowsSomething) {
    for (const CellFont* font : {&fonts().tall, &fonts().small}) {
        SCOPED_TRACE(font->cellHeight());
        // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never reach
        // 256.
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<std::uint8_t>(b);
            EXPECT_NE(font->source(byte), GlyphSource::Missing) << "byte " << b;
            const Glyph& glyph = font->glyph(byte);
            bool anyPixel = false;
            for (int y = 0; y < font->cellHeight(); ++y) anyPixel = anyPixel || glyph.rows[y] != 0;
            // This works both ways: a visible byte needs at least one pixel, and a blank one may
            // have none.
            EXPECT_EQ(anyPixel, !isBlank(byte)) << "byte " << b;
        }
    }
}

// A byte that the font has stands for the font's glyph of its own character.
TEST_F(ConsoleFont, BytesTheFontHasShowItsGlyphForTheirCharacter) {
    for (const CellFont* font : {&fonts().tall, &fonts().small}) {
        // The cell height picks the PSF font to compare with, the tall one for 16 and the small
        // one for 8.
        const PsfFont& source = psf(font->cellHeight());
        for (const std::uint8_t byte :
             {std::uint8_t{'A'}, std::uint8_t{'g'}, std::uint8_t{'~'}, std::uint8_t{0x82},
              std::uint8_t{0x9C}, std::uint8_t{0xE1}}) {
            SCOPED_TRACE(testing::Message()
                         << "height " << font->cellHeight() << " byte " << int{byte});
            // The comparison below holds only for glyphs taken from the font, since a drawn one
            // need not match it.
            ASSERT_EQ(font->source(byte), GlyphSource::Font);
            // A glyph's index is not its byte: 0x82 is é, so the font is asked where it lists
            // U+00E9.
            const int index = source.glyphFor(cp437ToUnicode(byte));
            ASSERT_GE(index, 0);
            for (int y = 0; y < font->cellHeight(); ++y) {
                for (int x = 0; x < kCellWidth; ++x) {
                    EXPECT_EQ(font->glyph(byte).pixelSet(x, y), source.pixelSet(index, x, y));
                }
            }
        }
    }
}

// The font's height must equal the cell height: a short font is not padded and a tall one is not
// cropped.
TEST_F(ConsoleFont, AFontOfTheWrongCellSizeIsRefused) {
    EXPECT_THROW(CellFont(psf(8), 16), FontUnavailable);
    EXPECT_THROW(CellFont(psf(16), 8), FontUnavailable);
}

// The blocks fill their share of the cell exactly, at both heights.
TEST(BlockGlyph, BlocksAndShadesCoverTheirPartOfTheCell) {
    // The shades have no covers function, so for them only the number of set pixels is checked
    // here; their pattern has a test of its own below.
    struct Case {
        std::uint8_t byte;
        const char* name;
        bool (*covers)(int x, int y, int height);
        int quartersCovered;  // of the cell's pixels
    };
    const Case cases[] = {
        {0xDB, "full block", [](int, int, int) { return true; }, 4},
        {0xDF, "upper half", [](int, int y, int h) { return y < h / 2; }, 2},
        {0xDC, "lower half", [](int, int y, int h) { return y >= h / 2; }, 2},
        {0xDD, "left half", [](int x, int, int) { return x < 4; }, 2},
        {0xDE, "right half", [](int x, int, int) { return x >= 4; }, 2},
        {0xB0, "light shade", nullptr, 1},
        {0xB1, "medium shade", nullptr, 2},
        {0xB2, "dark shade", nullptr, 3},
    };
    for (const int height : {8, 16}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at height " << height);
            const auto glyph = drawnBlock(c.byte, height);
            ASSERT_TRUE(glyph.has_value());
            int covered = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < kCellWidth; ++x) {
                    covered += glyph->pixelSet(x, y);
                    if (c.covers) {
                        EXPECT_EQ(glyph->pixelSet(x, y), c.covers(x, y, height)) << x << "," << y;
                    }
                }
            }
            // A glyph has room for the tallest cell, so at height 8 the rows from 8 on must stay
            // empty.
            for (int y = height; y < kTallestCell; ++y) EXPECT_EQ(glyph->rows[y], 0) << y;
            // Scaling by 4 keeps this in whole numbers: the light shade at height 16 sets 32 of
            // 128 pixels, and 32 * 4 equals 1 * 8 * 16.
            EXPECT_EQ(covered * 4, c.quartersCovered * kCellWidth * height);
        }
    }
}

TEST(BlockGlyph, ShadesAreEvenAndTheDarkOneIsTheLightOneInverted) {
    for (const int height : {8, 16}) {
        const auto light = drawnBlock(0xB0, height);
        const auto medium = drawnBlock(0xB1, height);
        const auto dark = drawnBlock(0xB2, height);
        for (int y = 0; y < height; ++y) {
            // The complement is computed as an int, so the cast must drop the upper bits: a row of
            // 0x22 becomes 0xDD and not a negative number.
            EXPECT_EQ(dark->rows[y], static_cast<std::uint8_t>(~light->rows[y])) << y;
            // No two set pixels touch side by side in the medium shade: a checkerboard.
            EXPECT_EQ(medium->rows[y] & (medium->rows[y] >> 1), 0) << y;
            // Two of eight pixels in each row make the quarter, so no row looks denser than
            // another.
            EXPECT_EQ(__builtin_popcount(light->rows[y]), 2) << y;
        }
    }
}

// 0xC4 and 0xDA are line-drawing characters, which drawnBlock leaves alone by returning an empty
// optional.
TEST(BlockGlyph, OtherBytesAreNotDrawn) {
    for (const std::uint8_t byte :
         {std::uint8_t{'A'}, std::uint8_t{0xC4}, std::uint8_t{0xFE}, std::uint8_t{0xDA}}) {
        EXPECT_FALSE(drawnBlock(byte, 16).has_value()) << int{byte};
    }
}

// A CellFont must show these bytes as drawnBlock makes them for its own cell height, whatever the
// font file holds for them.
TEST_F(ConsoleFont, BlockBytesAreDrawnInBothFonts) {
    for (const std::uint8_t byte : {0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF}) {
        EXPECT_EQ(fonts().tall.source(byte), GlyphSource::Drawn) << int{byte};
        EXPECT_EQ(fonts().tall.glyph(byte), *drawnBlock(byte, 16)) << int{byte};
        EXPECT_EQ(fonts().small.glyph(byte), *drawnBlock(byte, 8)) << int{byte};
    }
}

}  // namespace
}  // namespace wex
