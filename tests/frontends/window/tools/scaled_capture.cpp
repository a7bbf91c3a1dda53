#include "scaled_capture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "frontend_support/pixels/pixel_colour.h"
#include "frontend_support/pixels/screen_image.h"

namespace wex::test_support {

namespace {

constexpr Rgba kBlack{0, 0, 0};

// Renderers round their blends a little differently; a pixel softened over more than one
// drawable pixel is off by far more.
constexpr int kBlendTolerance = 6;

using Mixed = std::array<double, 3>;

Mixed mixedOf(Rgba colour) {
    return {double(colour.red), double(colour.green), double(colour.blue)};
}

Mixed blend(const Mixed& a, const Mixed& b, double toB) {
    return {a[0] + (b[0] - a[0]) * toB, a[1] + (b[1] - a[1]) * toB, a[2] + (b[2] - a[2]) * toB};
}

Rgba rounded(const Mixed& mixed) {
    const auto channel = [](double value) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    };
    return {channel(mixed[0]), channel(mixed[1]), channel(mixed[2])};
}

// Every colour a mode can show.
std::vector<Rgba> allColours() {
    std::vector<Rgba> colours;
    for (const ScreenMode mode : {ScreenMode::Mode12, ScreenMode::Mode1, ScreenMode::Start}) {
        for (int index = 0; index < 16; ++index) {
            const Rgba colour = paletteColour(mode, static_cast<std::uint8_t>(index));
            if (std::find(colours.begin(), colours.end(), colour) == colours.end())
                colours.push_back(colour);
        }
    }
    return colours;
}

Rgba nearestColour(const Mixed& pixel, const std::vector<Rgba>& colours) {
    const auto distance = [&pixel](Rgba colour) {
        const Mixed c = mixedOf(colour);
        return (c[0] - pixel[0]) * (c[0] - pixel[0]) + (c[1] - pixel[1]) * (c[1] - pixel[1]) +
               (c[2] - pixel[2]) * (c[2] - pixel[2]);
    };
    return *std::min_element(colours.begin(), colours.end(),
                             [&](Rgba a, Rgba b) { return distance(a) < distance(b); });
}

// Which two screen pixels one drawable pixel along an axis blends, and the second's weight.
// The smooth scaling samples the pre-scaled pixels at the middle of each drawable pixel,
// blending the two nearest, as every renderer's linear filter does; nearest-neighbour takes
// the pixel under that middle.
struct AxisBlend {
    int first = 0;
    int second = 0;
    double secondWeight = 0;
};

struct Axis {
    int pixels;     // the screen's
    int offset;     // of the picture in the drawable
    int length;     // of the picture
    int prescaled;  // the screen's pixels repeated
    bool smooth;

    AxisBlend blendAt(int k) const {
        if (!smooth) {
            const int under = (2 * k + 1) * pixels / (2 * length);
            return {under, under, 0};
        }
        const int times = prescaled / pixels;
        const double u = (k + 0.5) * prescaled / length - 0.5;
        const int texel = static_cast<int>(std::floor(u));
        return {std::clamp(texel, 0, prescaled - 1) / times,
                std::clamp(texel + 1, 0, prescaled - 1) / times, u - texel};
    }

    // The drawable pixel whose middle lies nearest the screen pixel's own.
    int sampleOf(int x) const { return static_cast<int>((x + 0.5) * length / pixels); }
};

struct Axes {
    Axis across;
    Axis down;
};

Axes axesOf(const ScreenPlacement& place, PixelSize pixels) {
    return {
        {pixels.width, place.target.x, place.target.width, place.prescaled.width, place.smooth},
        {pixels.height, place.target.y, place.target.height, place.prescaled.height, place.smooth}};
}

// How much of another screen pixel the scaling mixed into the one read for x, and which.
struct Bleed {
    int from = 0;
    double weight = 0;
};

Bleed bleedInto(const Axis& axis, int x) {
    const AxisBlend blend = axis.blendAt(axis.sampleOf(x));
    if (blend.first != x) return {blend.first, 1 - blend.secondWeight};
    if (blend.second != x) return {blend.second, blend.secondWeight};
    return {x, 0};
}

// The colour the scaling gives the drawable pixel (x, y) of the picture, from the screen's.
Rgba scaledColour(const RgbaImage& screen, const Axes& axes, int x, int y) {
    const AxisBlend h = axes.across.blendAt(x);
    const AxisBlend v = axes.down.blendAt(y);
    const auto pixel = [&screen](int px, int py) { return mixedOf(screen.at(px, py)); };
    const Mixed top = blend(pixel(h.first, v.first), pixel(h.second, v.first), h.secondWeight);
    const Mixed bottom = blend(pixel(h.first, v.second), pixel(h.second, v.second), h.secondWeight);
    return rounded(blend(top, bottom, v.secondWeight));
}

bool near(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

std::string hex(Rgba colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

}  // namespace

RgbaImage unscaleCapture(const RgbaImage& window, ScreenMode mode, WindowScaling scaling) {
    const PixelSize size = imageSizeOf(mode);
    const ScreenPlacement place = placeScreen(mode, {window.width(), window.height()}, scaling);
    const Axes axes = axesOf(place, size);
    const auto seen = [&](int x, int y) {
        return window.at(axes.across.offset + axes.across.sampleOf(x),
                         axes.down.offset + axes.down.sampleOf(y));
    };
    RgbaImage screen(size.width, size.height);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) screen.set(x, y, seen(x, y));
    }
    if (!place.smooth) return screen;
    const std::vector<Rgba> colours = allColours();
    for (int round = 0; round < 4; ++round) {
        RgbaImage next(size.width, size.height);
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const Bleed h = bleedInto(axes.across, x);
                const Bleed v = bleedInto(axes.down, y);
                // What the neighbours put in, taken out again: seen = own + theirs.
                const Mixed others =
                    blend(blend(mixedOf(screen.at(x, y)), mixedOf(screen.at(h.from, y)), h.weight),
                          blend(mixedOf(screen.at(x, v.from)), mixedOf(screen.at(h.from, v.from)),
                                h.weight),
                          v.weight);
                const double own = (1 - h.weight) * (1 - v.weight);
                const Mixed theirs = {others[0] - own * screen.at(x, y).red,
                                      others[1] - own * screen.at(x, y).green,
                                      others[2] - own * screen.at(x, y).blue};
                const Mixed observed = mixedOf(seen(x, y));
                next.set(
                    x, y,
                    nearestColour({(observed[0] - theirs[0]) / own, (observed[1] - theirs[1]) / own,
                                   (observed[2] - theirs[2]) / own},
                                  colours));
            }
        }
        screen = next;
    }
    return screen;
}

std::optional<std::string> firstFaultInCapture(const RgbaImage& window, const RgbaImage& shot,
                                               ScreenMode mode, WindowScaling scaling) {
    const ScreenPlacement place = placeScreen(mode, {window.width(), window.height()}, scaling);
    const Viewport& target = place.target;
    const Axes axes = axesOf(place, imageSizeOf(mode));
    const int tolerance = place.smooth ? kBlendTolerance : 0;
    for (int y = 0; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x) {
            const bool inside = x >= target.x && x < target.x + target.width && y >= target.y &&
                                y < target.y + target.height;
            const Rgba expected =
                inside ? scaledColour(shot, axes, x - target.x, y - target.y) : kBlack;
            if (!near(window.at(x, y), expected, tolerance)) {
                return "the window's pixel " + std::to_string(x) + "," + std::to_string(y) +
                       " is " + hex(window.at(x, y)) + ", not " + hex(expected);
            }
        }
    }
    return std::nullopt;
}

}  // namespace wex::test_support
