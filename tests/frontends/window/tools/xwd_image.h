#pragma once

#include <filesystem>

#include "frontend_support/pixels/rgba_image.h"

namespace wex::test_support {

// Reads a window dump of the X server's xwd tool: true-colour images of 24 or 32 bits a
// pixel, as a virtual X server makes them. Throws std::runtime_error for anything else.
RgbaImage readXwd(const std::filesystem::path& path);

}  // namespace wex::test_support
