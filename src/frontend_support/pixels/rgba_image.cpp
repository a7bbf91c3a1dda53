/*
 * Sizes, fills and reads a buffer of four-byte pixels, stored row after row.
 */
#include "frontend_support/pixels/rgba_image.h"

#include <cstring>

namespace wex {

void RgbaImage::resize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    bytes_.assign(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel, 0);
    // The zeros from assign have alpha 0, while a default Rgba has alpha 255, so this makes the
    // new pixels opaque black.
    fill(Rgba{});
}

Rgba RgbaImage::at(int x, int y) const {
    const std::size_t at = offset(x, y);
    return Rgba{bytes_[at], bytes_[at + 1], bytes_[at + 2], bytes_[at + 3]};
}

void RgbaImage::fill(Rgba colour) {
    for (std::size_t at = 0; at < bytes_.size(); at += kBytesPerPixel) {
        std::memcpy(bytes_.data() + at, &colour, kBytesPerPixel);
    }
}

}  // namespace wex
