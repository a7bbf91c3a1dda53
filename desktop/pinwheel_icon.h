#pragma once

#include <string>

#include "frontend_support/pixels/rgba_image.h"

namespace wex {

// The game's icon is its own intro pinwheel, as the game draws it on the 640 x 480 screen, in
// a bright colour on a transparent ground so that it reads on a dark panel and a light one.

// The pinwheel's pixels, cut out square around it with a little of the black screen: every
// hook the intro draws, or every hookStep-th of them for a size too small to part them all.
RgbaImage pinwheelPicture(int hookStep = 1);

// How many of the intro's hooks stay apart at a size: every n-th of them.
int hookStepFor(int size);

// The pinwheel drawn for size x size pixels: each stroke at least as thick as the size needs
// to be seen, each pixel as opaque as the thickened strokes cover it.
RgbaImage iconOf(const RgbaImage& picture, int size);

// The icon at one size, drawn for that size from the intro's own hooks.
RgbaImage pinwheelIcon(int size);

// The picture as SVG: one rectangle for each run of a drawn colour in a row, in the icon's
// colour, on nothing.
std::string svgOf(const RgbaImage& picture);

}  // namespace wex
