// Draws the game's icon from its own pixels for the desktop's icon theme:
//   wexhollow_icon_maker DIR NAME SIZE...   writes DIR/SIZExSIZE/apps/NAME.png for each SIZE
//                                           and DIR/scalable/apps/NAME.svg
// The build names the sizes, as it names the files it installs.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/decimal_text.h"
#include "desktop/pinwheel_icon.h"
#include "frontends/window/png_file.h"

namespace {

// Each size as a whole number of pixels from 1 to 1024; nothing when any is not.
std::vector<int> sizesOf(int count, char** texts) {
    std::vector<int> sizes;
    for (int i = 0; i < count; ++i) {
        const auto size = wex::readWholeNumber(std::string_view(texts[i]), 1024);
        if (!size || *size == 0) return {};
        sizes.push_back(*size);
    }
    return sizes;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<int> sizes = argc > 3 ? sizesOf(argc - 3, argv + 3) : std::vector<int>();
    if (sizes.empty()) {
        std::fprintf(stderr, "usage: wexhollow_icon_maker DIR NAME SIZE...\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path root = argv[1];
    const std::string name = argv[2];
    try {
        const wex::RgbaImage picture = wex::pinwheelPicture();
        for (const int size : sizes) {
            const fs::path dir =
                root / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
            fs::create_directories(dir);
            fs::remove(dir / (name + ".png"));
            wex::writeNewPng(wex::pinwheelIcon(size), dir / (name + ".png"), wex::PngAlpha::Kept);
        }
        const fs::path scalable = root / "scalable" / "apps";
        fs::create_directories(scalable);
        std::ofstream(scalable / (name + ".svg"), std::ios::binary | std::ios::trunc)
            << wex::svgOf(picture);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "wexhollow_icon_maker: %s\n", error.what());
        return 1;
    }
    return 0;
}
