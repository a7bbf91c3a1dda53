#include "desktop/pinwheel_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/console.h"
#include "frontends/headless/headless_front_end.h"
#include "startup/intro.h"
#include "startup/intro_art.h"

namespace wex {

namespace {

constexpr int kMargin = 4;
constexpr int kSamples = 4;  // per side of an icon pixel
// The intro's dark red all but vanishes on a dark panel; the palette's light red reads on a
// dark panel and a light one.
constexpr std::uint8_t kFigureColour = 12;
// Thinner strokes than this, in icon pixels, fade into the ground.
constexpr double kThinnestStroke = 1.75;
constexpr Rgba kNothing{0, 0, 0, 0};
// The intro turns by ten degrees from one hook to the next.
constexpr int kDegreesBetweenHooks = 10;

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

Rgba figureColour() {
    return paletteColour(ScreenMode::Mode12, kFigureColour);
}

// Neither the black screen nor nothing.
bool drawn(const RgbaImage& picture, int x, int y) {
    const Rgba c = picture.at(x, y);
    return c.alpha != 0 && (c.red != 0 || c.green != 0 || c.blue != 0);
}

// The picture's drawn pixels as the figure, every pixel within the radius of one of them
// drawn too, on nothing.
RgbaImage thickened(const RgbaImage& picture, int radius) {
    RgbaImage figure(picture.width(), picture.height());
    figure.fill(kNothing);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (!drawn(picture, x, y)) continue;
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int fx = x + dx, fy = y + dy;
                    if (dx * dx + dy * dy > radius * radius || fx < 0 || fy < 0 ||
                        fx >= picture.width() || fy >= picture.height()) {
                        continue;
                    }
                    figure.set(fx, fy, figureColour());
                }
            }
        }
    }
    return figure;
}

// How far each stroke grows, in the picture's pixels, to be kThinnestStroke icon pixels wide.
int strokeGrowth(int pictureSide, int size) {
    const double picturePixelsPerIconPixel = static_cast<double>(pictureSide) / size;
    return std::max(
        0, static_cast<int>(std::lround((kThinnestStroke * picturePixelsPerIconPixel - 1) / 2)));
}

// The figure at size x size: each pixel the figure's colour, as opaque as the figure covers it.
RgbaImage averaged(const RgbaImage& figure, int size) {
    RgbaImage icon(size, size);
    const double step = static_cast<double>(figure.width()) / (size * kSamples);
    const Rgba colour = figureColour();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Rgba c = figure.at(static_cast<int>((x * kSamples + sx + 0.5) * step),
                                             static_cast<int>((y * kSamples + sy + 0.5) * step));
                    covered += c.alpha;
                }
            }
            constexpr int n = kSamples * kSamples;
            icon.set(
                x, y,
                {colour.red, colour.green, colour.blue, static_cast<std::uint8_t>(covered / n)});
        }
    }
    return icon;
}

// The turn a hook's path gives it, in degrees: "TA-40" turns it by -40.
int hookAngle(const std::string& path) {
    const std::size_t turn = path.find("TA");
    return turn == std::string::npos ? 0 : std::stoi(path.substr(turn + 2));
}

std::string hexColour(Rgba colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

}  // namespace

RgbaImage pinwheelPicture(int hookStep) {
    HeadlessFrontEnd frontEnd;  // no keys: the intro's pause simply runs out
    Console intro(frontEnd);
    playIntro(intro);
    const Box box = drawnSquare(intro.screen());
    Console hooks(frontEnd);
    hooks.setScreenMode(static_cast<int>(intro.screen().mode()));
    for (const std::string& path : pinwheelPaths()) {
        if (hookAngle(path) % (hookStep * kDegreesBetweenHooks) == 0) hooks.drawPath(path);
    }
    const Screen& screen = hooks.screen();
    RgbaImage picture(box.right - box.left, box.bottom - box.top);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.set(x, y,
                        paletteColour(screen.mode(), screen.pixel(box.left + x, box.top + y)));
        }
    }
    return picture;
}

int hookStepFor(int size) {
    if (size <= 16) return 6;
    if (size <= 24) return 4;
    if (size <= 32) return 3;
    if (size <= 64) return 2;
    return 1;
}

RgbaImage iconOf(const RgbaImage& picture, int size) {
    return averaged(thickened(picture, strokeGrowth(picture.width(), size)), size);
}

RgbaImage pinwheelIcon(int size) {
    return iconOf(pinwheelPicture(hookStepFor(size)), size);
}

std::string svgOf(const RgbaImage& picture) {
    const std::string w = std::to_string(picture.width());
    const std::string h = std::to_string(picture.height());
    const std::string fill = hexColour(figureColour());
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
        "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width();) {
            const bool ink = drawn(picture, x, y);
            int end = x + 1;
            while (end < picture.width() && drawn(picture, end, y) == ink) ++end;
            if (ink) {
                svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                       "\" width=\"" + std::to_string(end - x) + "\" height=\"1\" fill=\"" + fill +
                       "\"/>\n";
            }
            x = end;
        }
    }
    return svg + "</svg>\n";
}

}  // namespace wex
