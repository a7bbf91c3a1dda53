#pragma once

#include <filesystem>

#include "frontends/window/cell_font.h"

namespace wex {

// Where Debian's console-setup-linux package puts its fonts.
inline constexpr const char* kConsoleFontDirectory = "/usr/share/consolefonts";

// The two cell fonts the screens need: 8 x 16 for the 640-pixel-wide screens, 8 x 8 for the
// 320 x 200 one.
struct ScreenFonts {
    CellFont tall;
    CellFont small;

    const CellFont& forCellHeight(int height) const {
        return height == small.cellHeight() ? small : tall;
    }
};

// Reads Uni2-VGA16.psf.gz and Uni2-VGA8.psf.gz. A missing or unreadable font throws
// FontUnavailable with a message that names the file and the package to install.
ScreenFonts loadScreenFonts(const std::filesystem::path& directory = kConsoleFontDirectory);

}  // namespace wex
