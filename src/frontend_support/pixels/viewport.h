#pragma once

#include "core/screen.h"
#include "frontend_support/pixels/screen_image.h"

namespace wex {

// A rectangle in the drawable pixels of a window or a canvas.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(Viewport, Viewport) = default;
};

// The shape a mode is shown in: its pixels stretched by the pixel aspect, so the
// 320 x 200 screen fills a 4:3 frame of 320 x 240 like the other modes.
PixelSize displayFrameOf(ScreenMode mode);

// Where the screen is drawn in a drawable of this size: the largest whole multiple of the
// mode's frame that fits, centred on black. A drawable smaller than the frame gets the frame
// shrunk to fit, keeping its shape.
Viewport fitScreen(ScreenMode mode, PixelSize drawable);

// The largest whole multiple of the 640 x 480 frame that fits the desktop area, at least one.
int windowScaleFor(PixelSize desktop);

}  // namespace wex
