// Draws the game's icon from its own pixels for the desktop's icon theme:
//   wexhollow_icon_maker DIR NAME   writes DIR/SIZExSIZE/apps/NAME.png and DIR/scalable/apps/NAME.svg
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "desktop/pinwheel_icon.h"
#include "frontends/window/png_file.h"

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wexhollow_icon_maker DIR NAME\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path root = argv[1];
    const std::string name = argv[2];
    try {
        const wex::RgbaImage picture = wex::pinwheelPicture();
        for (const int size : kSizes) {
            const fs::path dir = root / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
            fs::create_directories(dir);
            fs::remove(dir / (name + ".png"));
            wex::writeNewPng(wex::scaledIcon(picture, size), dir / (name + ".png"));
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
