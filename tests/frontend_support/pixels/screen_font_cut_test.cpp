// The screen fonts as the browser's program carries them, written by the build's cut into a
// header of constants: every byte of code page 437 looks, and comes from, what it does when
// the cell fonts are taken from the whole console fonts as the window takes them.
#include <gtest/gtest.h>

#include "frontend_support/pixels/cell_font.h"
#include "frontend_support/pixels/screen_fonts.h"
#include "frontends/web/cut_screen_fonts.h"
#include "glyph_picture.h"
#include "unpacked_fonts.h"

namespace wex {
namespace {

using test_support::picture;

struct FontPair {
    const char* what;
    const CellFont& cut;
    const CellFont& whole;
};

TEST(ScreenFontCut, DrawsEveryByteAsTheWholeFontDoes) {
    const ScreenFonts& whole = test_support::unpackedScreenFonts();
    for (const FontPair& fonts : {FontPair{kTallFontName, kCutScreenFonts.tall, whole.tall},
                                  FontPair{kSmallFontName, kCutScreenFonts.small, whole.small}}) {
        SCOPED_TRACE(fonts.what);
        ASSERT_EQ(fonts.cut.cellHeight(), fonts.whole.cellHeight());
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<std::uint8_t>(b);
            EXPECT_EQ(picture(fonts.cut.glyph(byte), kTallestCell),
                      picture(fonts.whole.glyph(byte), kTallestCell))
                << "byte " << b;
            EXPECT_EQ(fonts.cut.source(byte), fonts.whole.source(byte)) << "byte " << b;
        }
        EXPECT_EQ(fonts.cut, fonts.whole);
    }
}

}  // namespace
}  // namespace wex
