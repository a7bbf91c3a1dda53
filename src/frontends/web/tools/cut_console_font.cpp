// Cuts the console fonts to what the screen takes of them, as a C++ header of the cell fonts'
// glyph tables for the browser's program to carry (src/frontends/web/CMakeLists.txt builds it
// for node, the build's own JavaScript runtime; the pixel tests build it for the host):
//   cut_console_font FONT_DIRECTORY HEADER
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontend_support/pixels/psf_font.h"
#include "frontend_support/pixels/screen_font_cut.h"
#include "frontend_support/pixels/screen_fonts.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: cut_console_font FONT_DIRECTORY HEADER\n");
        return 2;
    }
    try {
        const std::string directory = argv[1];
        const wex::ScreenFonts fonts = wex::readScreenFonts([&](const std::string& name) {
            const std::string path = directory + "/" + name;
            std::ifstream in(path, std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            return wex::parsePsf(bytes, path);
        });
        const std::string header = wex::screenFontsSource(fonts);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(header.data(), static_cast<std::streamsize>(header.size()));
        if (!out) {
            std::fprintf(stderr, "cut_console_font: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cut_console_font: %s\n", error.what());
        return 1;
    }
    return 0;
}
