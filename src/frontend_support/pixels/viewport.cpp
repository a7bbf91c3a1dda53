/*
 * Works out how large a mode's image appears and where it sits in a window or canvas.
 */
#include "frontend_support/pixels/viewport.h"

#include <algorithm>
#include <cmath>

namespace wex {

namespace {

// The window opens for the game's main screen.
constexpr PixelSize kMainFrame{640, 480};

}  // namespace

PixelSize displayFrameOf(ScreenMode mode) {
    const PixelSize pixels = imageSizeOf(mode);
    const float aspect = modeInfo(mode).pixelAspect;
    // A pixel aspect below 1 makes the frame taller: 200 rows at 5/6 become 240.
    return {pixels.width,
            static_cast<int>(std::lround(static_cast<float>(pixels.height) / aspect))};
}

Viewport fitScreen(ScreenMode mode, PixelSize drawable) {
    const PixelSize frame = displayFrameOf(mode);
    // Whole division rounds down: a 640 x 480 frame in a 1000 x 800 drawable gets scale 1 and sits
    // at (180, 160).
    const int scale = std::min(drawable.width / frame.width, drawable.height / frame.height);
    int width = frame.width * scale;
    int height = frame.height * scale;
    // Scale 0 means the frame does not fit. In a 320 x 400 drawable that frame shrinks by half to
    // 320 x 240.
    if (scale < 1) {
        const double shrink = std::min(static_cast<double>(drawable.width) / frame.width,
                                       static_cast<double>(drawable.height) / frame.height);
        width = std::max(1, static_cast<int>(frame.width * shrink));
        height = std::max(1, static_cast<int>(frame.height * shrink));
    }
    return {(drawable.width - width) / 2, (drawable.height - height) / 2, width, height};
}

int windowScaleFor(PixelSize desktop) {
    return std::max(1,
                    std::min(desktop.width / kMainFrame.width, desktop.height / kMainFrame.height));
}

}  // namespace wex
