/*
 * Loads the two cell fonts, 16 and 8 pixels high, from one directory; the caller gets both or a
 * FontUnavailable.
 */
#include "frontends/window/screen_fonts.h"

namespace wex {

namespace {

constexpr const char* kPackage = "console-setup-linux";

CellFont loadCellFont(const std::filesystem::path& directory, const char* file, int height) {
    try {
        return CellFont(loadPsfFile(directory / file), height);
    } catch (const FontUnavailable& error) {
        // Thrown anew rather than passed on, to keep the first message, with its cause, and add
        // the package to install.
        throw FontUnavailable(std::string(error.what()) +
                              "; the window needs the console fonts of the " + kPackage +
                              " package (apt-get install " + kPackage + ")");
    }
}

}  // namespace

ScreenFonts loadScreenFonts(const std::filesystem::path& directory) {
    return ScreenFonts{loadCellFont(directory, "Uni2-VGA16.psf.gz", 16),
                       loadCellFont(directory, "Uni2-VGA8.psf.gz", 8)};
}

}  // namespace wex
