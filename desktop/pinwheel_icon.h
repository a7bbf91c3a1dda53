#pragma once

#include <string>

#include "frontends/pixels/rgba_image.h"

namespace wex {

// The game's icon is its own intro pinwheel, as the game draws it on the 640 x 480 screen.

// The pinwheel's pixels, cut out square around it with a little of the black screen.
RgbaImage pinwheelPicture();

// The picture at size x size pixels: each pixel the average of the picture's pixels it covers.
RgbaImage scaledIcon(const RgbaImage& picture, int size);

// The picture as SVG: one rectangle for each run of a colour in a row, on the black screen.
std::string svgOf(const RgbaImage& picture);

}  // namespace wex
