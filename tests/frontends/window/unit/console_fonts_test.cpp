// The window's console font files: read compressed or plain, and a missing one named with the
// package that brings it.
#include "frontends/window/console_fonts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "frontend_support/pixels/test_fonts.h"
#include "support/temp_dir.h"

namespace wex {
namespace {

using test_support::Bytes;
using test_support::psf1Font;

// The first half builds a small PSF1 font of two glyphs in memory, so the plain-file path is
// checked without an installed font. The second half asks for a file that was not written and
// expects FontUnavailable.
TEST(ConsoleFontFiles, ReadsPlainFilesAndRefusesAMissingOne) {
    test_support::TempDir dir;
    const Bytes bytes = psf1Font(8, {{U'x'}, {U'y'}});
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // loadPsfFile opens the file.
    std::ofstream(dir.path() / "plain.psf", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    const PsfFont font = loadPsfFile(dir.path() / "plain.psf");
    EXPECT_EQ(font.height(), 8);
    // Glyphs count from 0 in table order: x is 0, y is 1.
    EXPECT_EQ(font.glyphFor(U'y'), 1);
    EXPECT_THROW(loadPsfFile(dir.path() / "absent.psf.gz"), FontUnavailable);
}

// Reads the fonts installed on the machine, so it fails where their package is absent.
TEST(ConsoleFontFiles, ReadsTheCompressedFontsOfThePackage) {
    const ScreenFonts fonts = loadScreenFonts();
    EXPECT_EQ(fonts.tall.cellHeight(), 16);
    EXPECT_EQ(fonts.small.cellHeight(), 8);
    const PsfFont tall = loadPsfFile(std::string(kConsoleFontDirectory) + "/Uni2-VGA16.psf.gz");
    EXPECT_GE(tall.glyphFor(U'A'), 0);
}

TEST(ScreenFonts, AMissingFontNamesTheFileAndThePackage) {
    test_support::TempDir empty;
    // The message is under test as well as the type, so the exception is caught here instead of by
    // EXPECT_THROW.
    try {
        loadScreenFonts(empty.path());
        FAIL() << "fonts loaded from an empty directory";
    } catch (const FontUnavailable& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Uni2-VGA16.psf.gz"), std::string::npos) << message;
        EXPECT_NE(message.find("console-setup-linux"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace wex
