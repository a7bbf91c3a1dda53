// Where the screen goes in the window: whole scales, letterboxing, the 4:3 title screen and
// windows smaller than the screen.
#include "frontend_support/pixels/viewport.h"

#include <gtest/gtest.h>

namespace wex {
namespace {

// The scale is the smaller of the two whole quotients. In 1920 x 1080 a 640 x 480 frame fits 3
// times across but only 2 times down, so it is shown at 1280 x 960 with its corner at 320, 60.
TEST(Viewport, TheLargestWholeScaleThatFitsIsCentredOnBlack) {
    struct Case {
        const char* what;
        ScreenMode mode;
        PixelSize drawable;
        int scale;  // of the mode's frame
    };
    const Case cases[] = {
        {"exact fit", ScreenMode::Mode12, {640, 480}, 1},
        {"a little larger", ScreenMode::Mode12, {700, 500}, 1},
        {"full HD", ScreenMode::Mode12, {1920, 1080}, 2},
        {"a high-DPI drawable", ScreenMode::Mode12, {2560, 1920}, 4},
        {"wide and short", ScreenMode::Mode12, {3000, 960}, 2},
        {"the title in the opening window", ScreenMode::Mode1, {640, 480}, 2},
        {"the title in full HD", ScreenMode::Mode1, {1920, 1080}, 4},
        {"the start screen", ScreenMode::Start, {640, 480}, 1},
        {"the start screen doubled", ScreenMode::Start, {1280, 960}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scale multiplies the display frame and not the mode's pixel grid, so the title grows
        // from 320 x 240, not 320 x 200.
        const PixelSize frame = displayFrameOf(c.mode);
        const Viewport place = fitScreen(c.mode, c.drawable);
        EXPECT_EQ(place.width, frame.width * c.scale);
        EXPECT_EQ(place.height, frame.height * c.scale);
        // Equal borders, to within the odd pixel.
        EXPECT_LE(std::abs(place.x * 2 + place.width - c.drawable.width), 1);
        // For 1080 rows and a height of 960, y is 60 and the difference is 0; an odd remainder
        // cannot be split evenly and leaves 1.
        EXPECT_LE(std::abs(place.y * 2 + place.height - c.drawable.height), 1);
    }
}

TEST(Viewport, EveryModeHasAFourToThreeFrameButTheStartScreen) {
    EXPECT_EQ(displayFrameOf(ScreenMode::Mode12), (PixelSize{640, 480}));
    EXPECT_EQ(displayFrameOf(ScreenMode::Mode1), (PixelSize{320, 240}));
    // The start screen keeps its 640 x 400 shape, so a 640 x 480 window shows it with borders
    // above and below.
    EXPECT_EQ(displayFrameOf(ScreenMode::Start), (PixelSize{640, 400}));
}

TEST(Viewport, AWindowSmallerThanTheScreenShowsItShrunkInShape) {
    // Below scale one the fit is fractional: 400 / 640 is 0.625, which makes the height 300 and
    // leaves 50 rows above and below.
    const Viewport place = fitScreen(ScreenMode::Mode12, {400, 400});
    EXPECT_EQ(place.width, 400);
    EXPECT_EQ(place.height, 300);
    EXPECT_EQ(place.x, 0);
    EXPECT_EQ(place.y, 50);
    // In proportion the height would be 0.75 of a pixel; neither side may round down to nothing.
    const Viewport tiny = fitScreen(ScreenMode::Mode12, {1, 1});
    EXPECT_GE(tiny.width, 1);
    EXPECT_GE(tiny.height, 1);
}

TEST(Viewport, TheWindowOpensAtTheLargestWholeScaleTheDesktopHolds) {
    // 1856 holds 640 twice and 1016 holds 480 twice.
    EXPECT_EQ(windowScaleFor({1856, 1016}), 2);  // a 1920 x 1080 desktop less a panel
    EXPECT_EQ(windowScaleFor({2560, 1440}), 3);
    EXPECT_EQ(windowScaleFor({800, 600}), 1);
    EXPECT_EQ(windowScaleFor({300, 200}), 1);  // never below one
}

}  // namespace
}  // namespace wex
