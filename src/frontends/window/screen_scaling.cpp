#include "frontends/window/screen_scaling.h"

#include <algorithm>

namespace wex {

namespace {

// The largest rectangle of the frame's shape inside the drawable, centred.
Viewport fitShape(PixelSize frame, PixelSize drawable) {
    // Compared across, so that no rounding decides which side is the tighter one.
    const bool widthBound = static_cast<long long>(drawable.width) * frame.height <=
                            static_cast<long long>(drawable.height) * frame.width;
    int width = drawable.width;
    int height = drawable.height;
    if (widthBound) {
        height = static_cast<int>((static_cast<long long>(width) * frame.height * 2 + frame.width) /
                                  (frame.width * 2));
    } else {
        width = static_cast<int>((static_cast<long long>(height) * frame.width * 2 + frame.height) /
                                 (frame.height * 2));
    }
    width = std::clamp(width, 1, std::max(1, drawable.width));
    height = std::clamp(height, 1, std::max(1, drawable.height));
    return {(drawable.width - width) / 2, (drawable.height - height) / 2, width, height};
}

// The smallest whole multiple of `pixels` that reaches `length`, at least one.
int wholeScaleReaching(int length, int pixels) {
    return std::max(1, (length + pixels - 1) / pixels);
}

}  // namespace

WindowScaling otherScaling(WindowScaling scaling) {
    return scaling == WindowScaling::Fit ? WindowScaling::Whole : WindowScaling::Fit;
}

ScreenPlacement placeScreen(ScreenMode mode, PixelSize drawable, WindowScaling scaling) {
    const PixelSize pixels = imageSizeOf(mode);
    if (scaling == WindowScaling::Whole) return {fitScreen(mode, drawable), pixels, false};
    const Viewport target = fitShape(displayFrameOf(mode), drawable);
    const PixelSize prescaled{pixels.width * wholeScaleReaching(target.width, pixels.width),
                              pixels.height * wholeScaleReaching(target.height, pixels.height)};
    return {target, prescaled, prescaled != PixelSize{target.width, target.height}};
}

}  // namespace wex
