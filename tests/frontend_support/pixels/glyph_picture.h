#pragma once

// A glyph drawn as text, a line a row ('#' set, '.' clear): a failed comparison shows both.
#include <string>

#include "frontend_support/pixels/cell_font.h"

namespace wex::test_support {

inline std::string picture(const Glyph& glyph, int height) {
    std::string text;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < kCellWidth; ++x) text += glyph.pixelSet(x, y) ? '#' : '.';
        text += '\n';
    }
    return text;
}

}  // namespace wex::test_support
