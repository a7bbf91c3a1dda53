#pragma once

#include <string>

#include "frontends/terminal/cell_composition.h"

namespace wex {

class Screen;

// The screen's text as the shell is to keep it once the game's own screen is gone: each row
// in UTF-8 without its trailing blanks, a newline after each, the blank rows at the bottom
// left out. Pixels are not text and are left out too. With the ASCII style every glyph is its
// ASCII stand-in: the shell's screen takes no line-drawing set.
std::string closingText(const Screen& screen, GraphicsStyle style);

}  // namespace wex
