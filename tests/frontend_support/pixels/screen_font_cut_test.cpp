// The font cut to what the screen shows, as the browser's program carries it: every byte of
// code page 437 looks as it does in the whole font, and the cut keeps no more than that.
#include "frontend_support/pixels/screen_font_cut.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/cp437.h"
#include "frontend_support/pixels/box_glyphs.h"
#include "frontend_support/pixels/cell_font.h"
#include "frontend_support/pixels/psf_font.h"
#include "frontend_support/pixels/screen_fonts.h"
#include "glyph_picture.h"
#include "test_fonts.h"
#include "unpacked_fonts.h"

namespace wex {
namespace {

using test_support::Bytes;
using test_support::picture;

// Lines in columns 2 and 3 and row 5 (glyphs 1 and 2), away from the usual geometry.
std::uint8_t offsetLines(int glyph, int row) {
    return glyph == 1 ? 0x30 : (glyph == 2 && row == 5) ? 0xFF : 0;
}

struct WholeFont {
    const char* what;
    Bytes bytes;
};

std::vector<WholeFont> wholeFonts() {
    std::vector<WholeFont> fonts;
    for (const char* name : {kTallFontName, kSmallFontName, "FullGreek-VGA16.psf"}) {
        std::ifstream file(std::string(WEXHOLLOW_UNPACKED_FONT_DIR) + "/" + name, std::ios::binary);
        fonts.push_back({name, {std::istreambuf_iterator<char>(file), {}}});
    }
    fonts.push_back({"box lines away from the usual place",
                     test_support::psf1Font(16, {{U'A'}, {U'│'}, {U'─'}}, offsetLines)});
    // Most bytes show the replacement glyph; the hearts, the diamond's.
    fonts.push_back({"a few characters and a replacement glyph",
                     test_support::psf2Font(8, 3, {{U'A'}, {U'\uFFFD'}, {U'♦', U'x'}})});
    fonts.push_back({"no replacement glyph: most cells empty",
                     test_support::psf2Font(16, 2, {{U'A'}, {U'─'}})});
    return fonts;
}

TEST(ScreenFontCut, DrawsEveryByteAsTheWholeFontDoes) {
    for (const WholeFont& whole : wholeFonts()) {
        SCOPED_TRACE(whole.what);
        const PsfFont font = parsePsf(whole.bytes, whole.what);
        const PsfFont cut = parsePsf(screenFontCut(font), "cut");
        ASSERT_EQ(cut.width(), font.width());
        ASSERT_EQ(cut.height(), font.height());
        const CellFont wholeCells(font, font.height());
        const CellFont cutCells(cut, cut.height());
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<std::uint8_t>(b);
            EXPECT_EQ(picture(cutCells.glyph(byte), cut.height()),
                      picture(wholeCells.glyph(byte), font.height()))
                << "byte " << b;
        }
        EXPECT_EQ(boxGeometryOf(cut, cut.height()), boxGeometryOf(font, font.height()));
    }
}

// Drawn blocks and boxes leave their glyphs behind, but for the two lines the boxes follow.
TEST(ScreenFontCut, KeepsOnlyWhatTheScreenTakesFromTheFont) {
    for (const char* name : {kTallFontName, kSmallFontName}) {
        SCOPED_TRACE(name);
        const PsfFont font = test_support::unpackedConsoleFont(name);
        const std::vector<std::uint8_t> bytes = screenFontCut(font);
        const PsfFont cut = parsePsf(bytes, "cut");
        const auto wholeSize =
            std::filesystem::file_size(std::string(WEXHOLLOW_UNPACKED_FONT_DIR) + "/" + name);
        EXPECT_LT(bytes.size(), wholeSize / 2);
        for (const char32_t drawn : {U'█', U'▒', U'╬', U'┼', U'═'}) {
            EXPECT_GE(font.glyphFor(drawn), 0);
            EXPECT_EQ(cut.glyphFor(drawn), -1) << static_cast<int>(drawn);
        }
        for (const char32_t kept : {U'A', U'é', U'♦', kBoxGeometryVertical, kBoxGeometryHorizontal})
            EXPECT_GE(cut.glyphFor(kept), 0) << static_cast<int>(kept);
        // Characters of the whole font that code page 437 lacks are gone.
        for (const char32_t other : {U'Ψ', U'Ж', U'\uFFFD'}) {
            EXPECT_GE(font.glyphFor(other), 0);
            EXPECT_EQ(cut.glyphFor(other), -1) << static_cast<int>(other);
        }
    }
}

}  // namespace
}  // namespace wex
