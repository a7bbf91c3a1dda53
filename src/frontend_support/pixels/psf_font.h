#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace wex {

// A console font that cannot be read. The message names the file and the package that
// holds it, so the player knows what to install.
class FontUnavailable : public std::runtime_error {
  public:
    explicit FontUnavailable(const std::string& message) : std::runtime_error(message) {}
};

// A Linux console font (PSF version 1 or 2) with its Unicode table: glyph bitmaps, one bit
// a pixel, each row padded to whole bytes, leftmost pixel in the high bit.
class PsfFont {
  public:
    PsfFont(int width, int height, std::vector<std::uint8_t> bitmaps,
            std::unordered_map<char32_t, int> glyphOfCharacter);

    int width() const { return width_; }
    int height() const { return height_; }

    // The glyph the font's Unicode table gives for a character; -1 when it has none.
    int glyphFor(char32_t character) const;
    bool pixelSet(int glyph, int x, int y) const;

  private:
    int width_;
    int height_;
    int bytesPerRow_;
    int glyphCount_;
    std::vector<std::uint8_t> bitmaps_;
    std::unordered_map<char32_t, int> glyphOfCharacter_;
};

// Parses the bytes of an uncompressed PSF file; throws FontUnavailable when they are not one
// or lack a Unicode table (without it no glyph can be found for a character).
PsfFont parsePsf(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace wex
