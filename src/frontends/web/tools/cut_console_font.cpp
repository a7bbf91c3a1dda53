// Cuts a console font to what the screen shows of it, for the browser's program to carry
// (src/frontends/web/CMakeLists.txt builds it for node, the build's own JavaScript runtime):
//   cut_console_font WHOLE.psf CUT.psf
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <vector>

#include "frontend_support/pixels/psf_font.h"
#include "frontend_support/pixels/screen_font_cut.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: cut_console_font WHOLE.psf CUT.psf\n");
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        const std::vector<std::uint8_t> whole{std::istreambuf_iterator<char>(in), {}};
        const std::vector<std::uint8_t> cut = wex::screenFontCut(wex::parsePsf(whole, argv[1]));
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(cut.data()),
                  static_cast<std::streamsize>(cut.size()));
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
