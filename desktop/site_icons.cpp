// Draws the browser site's icons from the game's own pinwheel, as raw RGBA for
// src/frontends/web/tools/png_from_rgba.mjs to turn into PNG files (the browser build has no
// PNG library of its own):
//   site_icons DIR      writes DIR/NAME.rgba for each icon the page and its manifest name
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "desktop/pinwheel_icon.h"
#include "frontend_support/pixels/rgba_image.h"

namespace {

// The page's own black, under an icon that a system shows without its transparency.
constexpr wex::Rgba kGround{0, 0, 0, 255};

struct SiteIcon {
    const char* name;
    int size;
    // How much of the side the pinwheel takes; 0 keeps the transparent icon as it is drawn.
    double onGround;
};

// A maskable icon may be cut to a circle of 80 % of its side: the round figure stays inside it.
constexpr SiteIcon kSiteIcons[] = {
    {"icon-192", 192, 0},           {"icon-512", 512, 0},  {"icon-maskable-512", 512, 0.72},
    {"apple-touch-icon", 180, 0.8}, {"favicon-32", 32, 0},
};

wex::RgbaImage onGround(const wex::RgbaImage& figure, int size) {
    wex::RgbaImage icon(size, size);
    icon.fill(kGround);
    const int offset = (size - figure.width()) / 2;
    for (int y = 0; y < figure.height(); ++y) {
        for (int x = 0; x < figure.width(); ++x) {
            const wex::Rgba ink = figure.at(x, y);
            const auto blend = [&](std::uint8_t over, std::uint8_t under) {
                return static_cast<std::uint8_t>((over * ink.alpha + under * (255 - ink.alpha)) /
                                                 255);
            };
            icon.set(offset + x, offset + y,
                     {blend(ink.red, kGround.red), blend(ink.green, kGround.green),
                      blend(ink.blue, kGround.blue), 255});
        }
    }
    return icon;
}

wex::RgbaImage drawn(const SiteIcon& icon) {
    if (icon.onGround == 0) return wex::pinwheelIcon(icon.size);
    return onGround(wex::pinwheelIcon(static_cast<int>(icon.size * icon.onGround)), icon.size);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: site_icons DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    for (const SiteIcon& icon : kSiteIcons) {
        const wex::RgbaImage image = drawn(icon);
        std::ofstream out(dir / (std::string(icon.name) + ".rgba"),
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()),
                  static_cast<std::streamsize>(image.pitch()) * image.height());
        if (!out) {
            std::fprintf(stderr, "site_icons: cannot write %s\n", icon.name);
            return 1;
        }
    }
    return 0;
}
