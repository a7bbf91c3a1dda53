// Where the window draws the screen and how large it repeats the pixels first: fitted to any
// drawable in the mode's 4:3 frame, or at whole scales only.
#include "frontends/window/screen_scaling.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace wex {
namespace {

// One row of a table: target is the rectangle the picture covers in the drawable, prescaled the
// size its pixels are repeated to first. In the Fit rows smooth is false just where those two
// sizes are equal; in the Whole rows it is false throughout.
struct Case {
    const char* what;
    ScreenMode mode;
    PixelSize drawable;
    Viewport target;
    PixelSize prescaled;
    bool smooth;
};

// The trace names the row in a failure message, and EXPECT rather than ASSERT lets the remaining
// fields and rows be checked too.
void expectPlacements(WindowScaling scaling, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenPlacement place = placeScreen(c.mode, c.drawable, scaling);
        EXPECT_EQ(place.target, c.target) << place.target.x << "," << place.target.y << " "
                                          << place.target.width << "x" << place.target.height;
        EXPECT_EQ(place.prescaled, c.prescaled)
            << place.prescaled.width << "x" << place.prescaled.height;
        EXPECT_EQ(place.smooth, c.smooth);
    }
}

// Take 1000 x 700 in Mode12. The height is the tighter side: 700 x 4 / 3 gives a width of 933, and
// half of the 67 left over, rounded down, gives x = 33. 933 / 640 and 700 / 480 are both about
// 1.46, so the pixels are repeated twice, to 1280 x 960, and then shrunk smoothly. The two axes
// repeat separately: Mode1 at 640 x 480 takes 320 twice but 200 three times, giving 640 x 600.
TEST(ScreenScaling, FitFillsTheDrawableInTheFramesShape) {
    expectPlacements(
        WindowScaling::Fit,
        {
            {"exact fit", ScreenMode::Mode12, {640, 480}, {0, 0, 640, 480}, {640, 480}, false},
            {"a window resized to 1000 x 700",
             ScreenMode::Mode12,
             {1000, 700},
             {33, 0, 933, 700},
             {1280, 960},
             true},
            {"twice, exactly",
             ScreenMode::Mode12,
             {1280, 960},
             {0, 0, 1280, 960},
             {1280, 960},
             false},
            {"full HD", ScreenMode::Mode12, {1920, 1080}, {240, 0, 1440, 1080}, {1920, 1440}, true},
            {"a 1366 x 768 laptop",
             ScreenMode::Mode12,
             {1366, 768},
             {171, 0, 1024, 768},
             {1280, 960},
             true},
            {"a high-DPI drawable",
             ScreenMode::Mode12,
             {2560, 1600},
             {213, 0, 2133, 1600},
             {2560, 1920},
             true},
            {"wide and short, at a whole scale",
             ScreenMode::Mode12,
             {3000, 960},
             {860, 0, 1280, 960},
             {1280, 960},
             false},
            {"tall and narrow",
             ScreenMode::Mode12,
             {1000, 2000},
             {0, 625, 1000, 750},
             {1280, 960},
             true},
            // 320 x 200 pixels in a 4:3 frame: their rows never fall on whole drawable rows.
            {"the title at the opening size",
             ScreenMode::Mode1,
             {640, 480},
             {0, 0, 640, 480},
             {640, 600},
             true},
            {"the title at 1000 x 700",
             ScreenMode::Mode1,
             {1000, 700},
             {33, 0, 933, 700},
             {960, 800},
             true},
            {"the start screen's 16:10",
             ScreenMode::Start,
             {1000, 700},
             {0, 37, 1000, 625},
             {1280, 800},
             true},
            {"smaller than the screen: shrunk, not repeated",
             ScreenMode::Mode12,
             {400, 400},
             {0, 50, 400, 300},
             {640, 480},
             true},
            {"a single pixel", ScreenMode::Mode12, {1, 1}, {0, 0, 1, 1}, {640, 480}, true},
        });
}

// In 1400 x 1000, 640 x 480 fits twice but not three times, so the picture is 1280 x 960, with
// margins of 120 and 40 halved to 60 and 20. The pre-scale stays at the mode's own pixels here,
// unlike in Fit.
TEST(ScreenScaling, WholeKeepsTheLargestWholeMultipleDrawnStraight) {
    expectPlacements(
        WindowScaling::Whole,
        {
            {"a window resized to 1000 x 700",
             ScreenMode::Mode12,
             {1000, 700},
             {180, 110, 640, 480},
             {640, 480},
             false},
            {"twice", ScreenMode::Mode12, {1400, 1000}, {60, 20, 1280, 960}, {640, 480}, false},
            {"the title twice",
             ScreenMode::Mode1,
             {1000, 700},
             {180, 110, 640, 480},
             {320, 200},
             false},
        });
}

// Across many drawables: the picture lies inside, touches two opposite sides, keeps the frame's
// shape to within a pixel and stands in the middle; the pre-scale is the smallest whole multiple
// of the pixels that is at least the picture's size.
TEST(ScreenScaling, FitHoldsForEveryDrawable) {
    // The steps of 97 and 89 give 39 widths and 32 heights, 1248 drawables for each mode, with
    // many uneven remainders among them.
    for (const ScreenMode mode : {ScreenMode::Mode12, ScreenMode::Mode1, ScreenMode::Start}) {
        const PixelSize frame = displayFrameOf(mode);
        const PixelSize pixels = imageSizeOf(mode);
        for (int width = 300; width <= 4000; width += 97) {
            for (int height = 200; height <= 3000; height += 89) {
                SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " mode " +
                             std::to_string(int(mode)));
                const Viewport t = placeScreen(mode, {width, height}, WindowScaling::Fit).target;
                const PixelSize p =
                    placeScreen(mode, {width, height}, WindowScaling::Fit).prescaled;
                // Full width or full height: a picture that touches neither pair of edges could
                // still grow.
                ASSERT_TRUE(t.width == width || t.height == height);
                ASSERT_LE(t.x + t.width, width);
                ASSERT_LE(t.y + t.height, height);
                // Compares the two shapes by cross-multiplying, so no division rounds. For 933 x
                // 700 in a 640 x 480 frame, 933 x 480 - 700 x 640 is -160, well within 640. One
                // pixel more of width changes the difference by the frame's height, one more of
                // height by its width.
                ASSERT_LE(std::abs(t.width * frame.height - t.height * frame.width),
                          std::max(frame.width, frame.height));
                // Twice the margin plus the picture may miss the drawable by one, since an odd
                // remainder cannot be split evenly: 33 x 2 + 933 is 999 of 1000.
                ASSERT_LE(std::abs(t.x * 2 + t.width - width), 1);
                ASSERT_LE(std::abs(t.y * 2 + t.height - height), 1);
                ASSERT_EQ(p.width % pixels.width, 0);
                ASSERT_EQ(p.height % pixels.height, 0);
                ASSERT_GE(p.width, t.width);
                ASSERT_GE(p.height, t.height);
                // One repeat fewer must be too small: 1280 - 640 = 640 is less than 933. A picture
                // at a single repeat passes however small the target is, as the pixels cannot be
                // repeated less than once.
                ASSERT_TRUE(p.width == pixels.width || p.width - pixels.width < t.width);
                ASSERT_TRUE(p.height == pixels.height || p.height - pixels.height < t.height);
            }
        }
    }
}

TEST(ScreenScaling, TheKeySwitchesBetweenTheTwo) {
    EXPECT_EQ(otherScaling(WindowScaling::Fit), WindowScaling::Whole);
    EXPECT_EQ(otherScaling(WindowScaling::Whole), WindowScaling::Fit);
}

}  // namespace
}  // namespace wex
