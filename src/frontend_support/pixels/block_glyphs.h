#pragma once

#include <cstdint>
#include <optional>

#include "frontend_support/pixels/cell_font.h"

namespace wex {

// The block and shade characters (full block, the four halves, light, medium and dark
// shade), drawn in code so that they fill the cell at any height, as the old screens did.
// Nothing for any other byte.
std::optional<Glyph> drawnBlock(std::uint8_t byte, int cellHeight);

}  // namespace wex
