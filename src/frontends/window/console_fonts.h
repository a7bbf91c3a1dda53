#pragma once

#include <filesystem>

#include "frontend_support/pixels/psf_font.h"
#include "frontend_support/pixels/screen_fonts.h"

namespace wex {

// Where Debian's console-setup-linux package puts its fonts, gzip-compressed.
inline constexpr const char* kConsoleFontDirectory = "/usr/share/consolefonts";

// Reads a font file, gzip-compressed or plain.
PsfFont loadPsfFile(const std::filesystem::path& path);

// Reads Uni2-VGA16.psf.gz and Uni2-VGA8.psf.gz. A missing or unreadable font throws
// FontUnavailable with a message that names the file and the package to install.
ScreenFonts loadScreenFonts(const std::filesystem::path& directory = kConsoleFontDirectory);

}  // namespace wex
