#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frontends/terminal/cell_composition.h"
#include "frontends/terminal/terminal_type.h"

namespace wex {

// Choices made from the environment before curses starts; pure, so they are tested alone.

// The direct-colour type of the same terminal family ("xterm-256color" -> "xterm-direct"),
// when COLORTERM says the terminal takes 24-bit colours and TERM is not already such a type.
std::optional<std::string> directColourType(std::string_view term, std::string_view colorTerm);

// The Linux console's fonts have no braille; every other terminal gets the finer dots. A
// locale whose character set (its codeset) is not UTF-8 gets ASCII alone.
GraphicsStyle graphicsStyleFor(std::string_view term, std::string_view codeset);

// One line saying why the terminal cannot be used: TERM missing, naming a type this machine
// does not know, or one that cannot place the cursor.
std::string unusableTerminalMessage(std::string_view term, TerminalTypeFit fit);

}  // namespace wex
