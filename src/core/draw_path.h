#pragma once

#include <string_view>

namespace wex {

class Screen;

// Runs a text of drawing commands (C, B, N, M, U, D, L, R, E, F, G, H, TA) on the
// screen's pixels with its pen. Blanks and tabs are ignored, letters count in
// either case. Throws ConsoleError("Illegal function call") for a text it cannot
// run, and on a screen without graphics.
void drawPath(Screen& screen, std::string_view commands);

}  // namespace wex
