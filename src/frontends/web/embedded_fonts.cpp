/*
 * Reads the screen fonts from files under kEmbeddedFontDirectory: readScreenFonts asks for each by
 * name, and the callback loads its bytes and parses them as PSF.
 */
#include "frontends/web/embedded_fonts.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace wex {

namespace {

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    // unique_ptr skips its deleter for a null pointer, so a failed open throws without reaching
    // fclose.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               std::fclose);
    if (!file) throw FontUnavailable(path + ": missing from the build");
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    // Only the got bytes are added, so a short last chunk brings no leftovers.
    while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get())) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

}  // namespace

ScreenFonts loadEmbeddedFonts() {
    return readScreenFonts([](const std::string& name) {
        const std::string path = std::string(kEmbeddedFontDirectory) + "/" + name;
        return parsePsf(fileBytes(path), path);
    });
}

}  // namespace wex
