#include <gtest/gtest.h>

#include <string>

#include "desktop/pinwheel_icon.h"
#include "frontends/window/png_file.h"

namespace wex {
namespace {

constexpr Rgba kBlack{0, 0, 0, 255};
const Rgba kFigure = paletteColour(ScreenMode::Mode12, 12);

int redPixels(const RgbaImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgba c = image.at(x, y);
            if (c.red > 0 && c.green == 0 && c.blue == 0) ++count;
        }
    }
    return count;
}

// The intro's pinwheel, red on the black screen, cut out whole: every edge is black.
TEST(Icon, IsTheIntrosPinwheelCutOutWhole) {
    const RgbaImage picture = pinwheelPicture();
    EXPECT_EQ(picture.width(), picture.height());
    EXPECT_GT(picture.width(), 50);
    EXPECT_LT(picture.width(), 200);
    const int middle = picture.width() / 2;
    EXPECT_EQ(picture.at(middle, middle), paletteColour(ScreenMode::Mode12, 4)) << "the hub";
    for (int i = 0; i < picture.width(); ++i) {
        EXPECT_EQ(picture.at(i, 0), kBlack);
        EXPECT_EQ(picture.at(i, picture.height() - 1), kBlack);
        EXPECT_EQ(picture.at(0, i), kBlack);
        EXPECT_EQ(picture.at(picture.width() - 1, i), kBlack);
    }
    EXPECT_GT(redPixels(picture), picture.width() * 4) << "the spokes and the rim";
}

// A small size keeps some of the intro's hooks, drawn where the intro draws them.
TEST(Icon, ASmallSizeKeepsSomeOfTheHooksInPlace) {
    const RgbaImage all = pinwheelPicture();
    const RgbaImage some = pinwheelPicture(hookStepFor(16));
    ASSERT_EQ(some.width(), all.width());
    int outside = 0;
    for (int y = 0; y < all.height(); ++y) {
        for (int x = 0; x < all.width(); ++x) {
            if (some.at(x, y) != kBlack && all.at(x, y) == kBlack) ++outside;
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(redPixels(some), some.width()) << "hooks were kept";
    EXPECT_LT(redPixels(some) * 3, redPixels(all)) << "most hooks were left out";
    EXPECT_EQ(hookStepFor(256), 1);
}

// Strokes grow by whole pixels of the picture until they are wide enough for the size; each
// icon pixel is the figure's colour, as opaque as the grown strokes cover it.
TEST(Icon, StrokesGrowForSmallSizes) {
    RgbaImage picture(8, 8);
    picture.fill(kBlack);
    picture.set(2, 2, {170, 0, 0, 255});
    const RgbaImage same = iconOf(picture, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const Rgba expected =
                x == 2 && y == 2 ? kFigure : Rgba{kFigure.red, kFigure.green, kFigure.blue, 0};
            EXPECT_EQ(same.at(x, y), expected) << x << "," << y;
        }
    }
    // At half the size the pixel grows into a cross, three of whose pixels the icon's (1, 1)
    // covers.
    const RgbaImage half = iconOf(picture, 4);
    EXPECT_EQ(half.at(1, 1).alpha, 255 * 3 / 4);
    EXPECT_EQ(half.at(0, 1).alpha, 255 / 4);
    EXPECT_EQ(half.at(3, 3).alpha, 0);
}

struct Legibility {
    double transparentShare;  // of all pixels, with nothing of the figure
    double figureShare;       // of all pixels, at least half opaque
    double figureLuminance;   // the mean of those, 0 to 255
};

Legibility legibilityOf(const RgbaImage& icon) {
    int transparent = 0, figure = 0;
    double luminance = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const Rgba c = icon.at(x, y);
            if (c.alpha == 0) ++transparent;
            if (c.alpha < 128) continue;
            ++figure;
            luminance += 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue;
        }
    }
    const double all = static_cast<double>(icon.width()) * icon.height();
    return {transparent / all, figure / all, figure ? luminance / figure : 0};
}

// Each installed icon, read back from its file: a transparent ground, and a bright figure
// that covers enough of the small sizes to be seen.
TEST(Icon, EveryInstalledSizeIsABrightFigureOnNothing) {
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::string side = std::to_string(size);
        const RgbaImage icon = readPng(std::string(WEXHOLLOW_ICON_DIR) + "/" + side + "x" + side +
                                       "/apps/org.wexhollow.Wexhollow.png");
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        for (const auto& [x, y] :
             {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
            EXPECT_EQ(icon.at(x, y).alpha, 0) << "corner " << x << "," << y;
        }
        const Legibility seen = legibilityOf(icon);
        EXPECT_GT(seen.transparentShare, 0.3);
        EXPECT_GT(seen.figureLuminance, 100);
        EXPECT_GT(seen.figureShare, size <= 48 ? 0.25 : 0.1);
    }
}

TEST(Icon, TheSvgIsOneRectangleForEachRunOfTheFigure) {
    RgbaImage picture(3, 2);
    picture.fill(kBlack);
    picture.set(0, 0, {170, 0, 0, 255});
    picture.set(1, 0, {170, 0, 0, 255});
    picture.set(2, 1, {255, 255, 85, 255});
    EXPECT_EQ(
        svgOf(picture),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3\" height=\"2\" viewBox=\"0 0 3 2\" "
        "shape-rendering=\"crispEdges\">\n"
        "<rect x=\"0\" y=\"0\" width=\"2\" height=\"1\" fill=\"#ff5555\"/>\n"
        "<rect x=\"2\" y=\"1\" width=\"1\" height=\"1\" fill=\"#ff5555\"/>\n"
        "</svg>\n");
}

}  // namespace
}  // namespace wex
