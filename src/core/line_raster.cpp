/*
 * Draws a line in two stages: clipping in floating point, then stepping from pixel to pixel in
 * whole numbers. The stepping does no bounds check of its own and relies on the clipped ends lying
 * on the screen. A screen without graphics, or a line that misses the screen, is left unchanged.
 */
#include "core/line_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/screen.h"

namespace wex {

namespace {

struct Segment {
    PixelPoint from;
    PixelPoint to;
};

bool onScreen(const Screen& screen, PixelPoint p) {
    return p.x >= 0 && p.y >= 0 && p.x < screen.pixelWidth() && p.y < screen.pixelHeight();
}

// Narrows [enter, leave] to where p + t * d stays on the low side of the bound.
bool clipEdge(double p, double d, double bound, double& enter, double& leave) {
    // A line parallel to the edge never crosses it, so it is wholly in or out, and the division by
    // d is avoided.
    if (d == 0) return p <= bound;
    const double t = (bound - p) / d;
    if (d > 0) {
        leave = std::min(leave, t);
    } else {
        enter = std::max(enter, t);
    }
    return enter <= leave;
}

std::int64_t roundInto(double value, int size) {
    return std::clamp<std::int64_t>(std::llround(value), 0, size - 1);
}

// Liang-Barsky against the pixel centres, so the clipped ends round onto the screen.
std::optional<Segment> clipToScreen(const Screen& screen, Segment s) {
    // Ends already on the screen skip the arithmetic and stay exact.
    if (onScreen(screen, s.from) && onScreen(screen, s.to)) return s;
    const double x0 = static_cast<double>(s.from.x), y0 = static_cast<double>(s.from.y);
    const double dx = static_cast<double>(s.to.x) - x0, dy = static_cast<double>(s.to.y) - y0;
    const double right = screen.pixelWidth() - 1.0, bottom = screen.pixelHeight() - 1.0;
    // The visible part runs from enter to leave as fractions of the line. From x = -10 to x = 10,
    // the left edge gives t = (0 - 10) / -20 = 0.5, so drawing starts at x = 0.
    double enter = 0.0, leave = 1.0;
    const bool visible =
        clipEdge(-x0, -dx, 0.0, enter, leave) && clipEdge(x0, dx, right, enter, leave) &&
        clipEdge(-y0, -dy, 0.0, enter, leave) && clipEdge(y0, dy, bottom, enter, leave);
    if (!visible) return std::nullopt;
    const auto at = [&](double t) {
        return PixelPoint{roundInto(x0 + t * dx, screen.pixelWidth()),
                          roundInto(y0 + t * dy, screen.pixelHeight())};
    };
    return Segment{at(enter), at(leave)};
}

void rasterise(Screen& screen, Segment s, std::uint8_t colour) {
    std::int64_t x = s.from.x, y = s.from.y;
    // Here dy is zero or negative, so error starts as dx + dy. From (0,0) to (3,1) it starts at 2,
    // and the pixels are (0,0), (1,0), (2,1) and (3,1).
    const std::int64_t dx = std::llabs(s.to.x - x), dy = -std::llabs(s.to.y - y);
    const int stepX = x < s.to.x ? 1 : -1, stepY = y < s.to.y ? 1 : -1;
    std::int64_t error = dx + dy;
    for (;;) {
        screen.setPixel(static_cast<int>(x), static_cast<int>(y), colour);
        // Tested after the pixel is set, so the last point is drawn and a line of one point sets
        // one pixel.
        if (x == s.to.x && y == s.to.y) return;
        // Both tests use the error from before the step; when both hold, the move is diagonal.
        const std::int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

}  // namespace

void drawLine(Screen& screen, PixelPoint from, PixelPoint to, std::uint8_t colour) {
    if (!screen.info().hasGraphics()) return;
    if (const auto clipped = clipToScreen(screen, Segment{from, to})) {
        rasterise(screen, *clipped, colour);
    }
}

}  // namespace wex
