#pragma once

#include <cstdint>

namespace wex {

class Screen;

struct PixelPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    friend bool operator==(PixelPoint, PixelPoint) = default;
};

// Sets the pixels of a straight line between two whole-pixel points, both ends
// included. The line is clipped to the screen first, so the work is bounded by the
// screen's size however far away the ends are.
void drawLine(Screen& screen, PixelPoint from, PixelPoint to, std::uint8_t colour);

}  // namespace wex
