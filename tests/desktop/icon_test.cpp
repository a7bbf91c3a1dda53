#include "desktop/pinwheel_icon.h"

#include <gtest/gtest.h>

#include <string>

namespace wex {
namespace {

constexpr Rgba kBlack{0, 0, 0, 255};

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

TEST(Icon, EachSizeAveragesThePixelsItCovers) {
    RgbaImage picture(4, 4);
    picture.fill(kBlack);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) picture.set(x, y, {200, 0, 0, 255});
    }
    picture.set(2, 2, {200, 100, 0, 255});
    const RgbaImage small = scaledIcon(picture, 2);
    EXPECT_EQ(small.at(0, 0), (Rgba{200, 0, 0, 255}));
    EXPECT_EQ(small.at(1, 0), kBlack);
    EXPECT_EQ(small.at(1, 1), (Rgba{50, 25, 0, 255}));
    const RgbaImage large = scaledIcon(picture, 8);
    EXPECT_EQ(large.width(), 8);
    EXPECT_EQ(large.at(3, 3), (Rgba{200, 0, 0, 255}));
    EXPECT_EQ(large.at(5, 5), (Rgba{200, 100, 0, 255}));

    for (const int size : {16, 48, 256}) {
        const RgbaImage icon = scaledIcon(pinwheelPicture(), size);
        EXPECT_EQ(icon.width(), size);
        EXPECT_EQ(icon.height(), size);
        EXPECT_GT(redPixels(icon), size) << size;
    }
}

TEST(Icon, TheSvgIsOneRectangleForEachRunOfAColour) {
    RgbaImage picture(3, 2);
    picture.fill(kBlack);
    picture.set(0, 0, {170, 0, 0, 255});
    picture.set(1, 0, {170, 0, 0, 255});
    picture.set(2, 1, {255, 255, 85, 255});
    EXPECT_EQ(svgOf(picture),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3\" height=\"2\" viewBox=\"0 0 3 2\" "
              "shape-rendering=\"crispEdges\">\n"
              "<rect width=\"3\" height=\"2\" fill=\"#000000\"/>\n"
              "<rect x=\"0\" y=\"0\" width=\"2\" height=\"1\" fill=\"#aa0000\"/>\n"
              "<rect x=\"2\" y=\"1\" width=\"1\" height=\"1\" fill=\"#ffff55\"/>\n"
              "</svg>\n");
}

}  // namespace
}  // namespace wex
