#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "frontend_support/pixels/pixel_colour.h"

namespace wex {

// Pixels as red, green, blue and alpha bytes, rows from the top: the layout of a window's
// streaming texture, a canvas's image data and a PNG file, and of an Rgba, which each pixel
// takes whole.
class RgbaImage {
  public:
    static constexpr int kBytesPerPixel = 4;

    RgbaImage() = default;
    RgbaImage(int width, int height) { resize(width, height); }

    // Every pixel black after a change of size; the pixels are kept otherwise.
    void resize(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int pitch() const { return width_ * kBytesPerPixel; }
    const std::uint8_t* data() const { return bytes_.data(); }
    std::uint8_t* bytes() { return bytes_.data(); }

    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba colour) {
        std::memcpy(bytes_.data() + offset(x, y), &colour, kBytesPerPixel);
    }
    void fill(Rgba colour);

  private:
    std::size_t offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)) *
               kBytesPerPixel;
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};
static_assert(sizeof(Rgba) == RgbaImage::kBytesPerPixel, "a pixel is an Rgba's four bytes");

}  // namespace wex
