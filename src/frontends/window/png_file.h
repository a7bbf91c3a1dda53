#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "frontend_support/pixels/rgba_image.h"

namespace wex {

class PngError : public std::runtime_error {
  public:
    explicit PngError(const std::string& message) : std::runtime_error(message) {}
};

// A screenshot is opaque; an icon keeps its transparency.
enum class PngAlpha { Dropped, Kept };

// Writes the image as a new PNG file; throws PngError when the file exists or cannot be
// written (a half-written file is removed).
void writeNewPng(const RgbaImage& image, const std::filesystem::path& path,
                 PngAlpha alpha = PngAlpha::Dropped);

// Reads a PNG file of any colour type into RGBA pixels; throws PngError.
RgbaImage readPng(const std::filesystem::path& path);

// Writes a screenshot into the directory under the first free name wexhollow-001.png,
// wexhollow-002.png, ...; the name is taken atomically, so an existing file, a save (whose
// name ends in ".DAT") or a shot taken at the same moment is never overwritten. The picture is
// written under a hidden name and renamed, so the shot's own name only ever holds all of it.
// Returns the path written; throws PngError.
std::filesystem::path saveScreenshot(const RgbaImage& image,
                                     const std::filesystem::path& directory);

}  // namespace wex
