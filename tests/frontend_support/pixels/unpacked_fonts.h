#pragma once

// The Debian console fonts as the browser reads them: unpacked by the build, parsed from their
// bytes, with no zlib and no window.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontend_support/pixels/psf_font.h"
#include "frontend_support/pixels/screen_fonts.h"

namespace wex::test_support {

// A font by its uncompressed name ("Uni2-VGA16.psf"), from the build's unpacked copies.
inline PsfFont unpackedConsoleFont(const std::string& name) {
    const std::string path = std::string(WEXHOLLOW_UNPACKED_FONT_DIR) + "/" + name;
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    return parsePsf(bytes, path);
}

inline const ScreenFonts& unpackedScreenFonts() {
    static const ScreenFonts fonts = readScreenFonts(unpackedConsoleFont);
    return fonts;
}

}  // namespace wex::test_support
