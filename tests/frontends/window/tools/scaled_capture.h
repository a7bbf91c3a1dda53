#pragma once

#include <optional>
#include <string>

#include "core/screen.h"
#include "frontend_support/pixels/rgba_image.h"
#include "frontends/window/screen_scaling.h"

namespace wex::test_support {

// The screen's own pixels, taken back from a capture of the window showing the mode. At whole
// scales each is the drawable pixel under its middle. Fitted, that pixel is a known blend of
// the screen pixel and up to three neighbours; the blend is undone from the neighbours'
// colours as last estimated, a few times over, each estimate taken as the nearest colour the
// modes have.
RgbaImage unscaleCapture(const RgbaImage& window, ScreenMode mode, WindowScaling scaling);

// The first fault in a capture of the window showing the shot: a pixel around the screen's
// place that is not black, or one inside that is not what the scaling makes of the shot's
// pixels there: exactly at whole scales (each screen pixel a square block of its colour), to
// within the renderers' rounding where the fit blends.
std::optional<std::string> firstFaultInCapture(const RgbaImage& window, const RgbaImage& shot,
                                               ScreenMode mode, WindowScaling scaling);

}  // namespace wex::test_support
