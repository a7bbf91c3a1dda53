#pragma once

#include <cstdint>

#include "core/screen.h"
#include "frontend_support/pixels/screen_image.h"
#include "frontend_support/pixels/viewport.h"

namespace wex {

// How the window sizes the screen: as large as the window holds, or at whole scales only.
enum class WindowScaling : std::uint8_t { Fit, Whole };

// The other choice, which the window's key switches to.
WindowScaling otherScaling(WindowScaling scaling);

// How a mode's pixels reach the drawable: first stretched by whole numbers with
// nearest-neighbour to `prescaled`, then scaled to `target`, blending neighbours only where
// the two sizes differ. Each screen pixel so stays square and crisp at any size, its edges
// softened by less than a drawable pixel.
struct ScreenPlacement {
    Viewport target;
    PixelSize prescaled;
    bool smooth = false;
    friend bool operator==(const ScreenPlacement&, const ScreenPlacement&) = default;
};

// Fit: the largest rectangle of the mode's frame that fits the drawable, centred on black;
// the pre-scale is the smallest whole multiple of the mode's pixels at least that large.
// Whole: the largest whole multiple of the frame (fitScreen), drawn straight from the
// mode's pixels with nearest-neighbour.
ScreenPlacement placeScreen(ScreenMode mode, PixelSize drawable, WindowScaling scaling);

}  // namespace wex
