#include "desktop/pinwheel_icon.h"

#include <algorithm>
#include <cstdio>

#include "core/console.h"
#include "frontends/headless/headless_front_end.h"
#include "startup/intro.h"

namespace wex {

namespace {

constexpr int kMargin = 4;
constexpr int kSamples = 4;  // per side of an icon pixel

struct Box {
    int left, top, right, bottom;  // right and bottom are past the last pixel
};

// The square around every pixel the intro drew.
Box drawnSquare(const Screen& screen) {
    Box box{screen.pixelWidth(), screen.pixelHeight(), 0, 0};
    for (int y = 0; y < screen.pixelHeight(); ++y) {
        for (int x = 0; x < screen.pixelWidth(); ++x) {
            if (screen.pixel(x, y) == 0) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
    }
    const int side = std::max(box.right - box.left, box.bottom - box.top) + 2 * kMargin;
    const int centreX = (box.left + box.right) / 2;
    const int centreY = (box.top + box.bottom) / 2;
    return {centreX - side / 2, centreY - side / 2, centreX - side / 2 + side,
            centreY - side / 2 + side};
}

std::string hexColour(Rgba colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

}  // namespace

RgbaImage pinwheelPicture() {
    HeadlessFrontEnd frontEnd;  // no keys: the intro's pause simply runs out
    Console console(frontEnd);
    playIntro(console);
    const Screen& screen = console.screen();
    const Box box = drawnSquare(screen);
    RgbaImage picture(box.right - box.left, box.bottom - box.top);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.set(x, y, paletteColour(screen.mode(), screen.pixel(box.left + x, box.top + y)));
        }
    }
    return picture;
}

RgbaImage scaledIcon(const RgbaImage& picture, int size) {
    RgbaImage icon(size, size);
    const double step = static_cast<double>(picture.width()) / (size * kSamples);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int red = 0, green = 0, blue = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Rgba c = picture.at(static_cast<int>((x * kSamples + sx + 0.5) * step),
                                              static_cast<int>((y * kSamples + sy + 0.5) * step));
                    red += c.red;
                    green += c.green;
                    blue += c.blue;
                }
            }
            constexpr int n = kSamples * kSamples;
            icon.set(x, y, {static_cast<std::uint8_t>(red / n), static_cast<std::uint8_t>(green / n),
                            static_cast<std::uint8_t>(blue / n), 255});
        }
    }
    return icon;
}

std::string svgOf(const RgbaImage& picture) {
    const std::string w = std::to_string(picture.width());
    const std::string h = std::to_string(picture.height());
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
                      "\" viewBox=\"0 0 " + w + " " + h + "\" shape-rendering=\"crispEdges\">\n"
                      "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#000000\"/>\n";
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width();) {
            const Rgba colour = picture.at(x, y);
            int end = x + 1;
            while (end < picture.width() && picture.at(end, y) == colour) ++end;
            if (colour != Rgba{0, 0, 0, 255}) {
                svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                       "\" width=\"" + std::to_string(end - x) + "\" height=\"1\" fill=\"" +
                       hexColour(colour) + "\"/>\n";
            }
            x = end;
        }
    }
    return svg + "</svg>\n";
}

}  // namespace wex
