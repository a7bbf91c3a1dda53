#pragma once

#include <memory>

#include "core/front_end.h"
#include "frontends/terminal/terminal_unavailable.h"

namespace wex {

// The full-screen terminal front end on the program's own terminal, behind the plain
// front-end interface, so the entry that starts it never includes curses. Throws
// TerminalUnavailable when the terminal cannot be used.
std::unique_ptr<FrontEnd> openTerminalFrontEnd();

}  // namespace wex
