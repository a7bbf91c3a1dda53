/*
 * Builds a new terminal front end on each call; the caller owns it.
 */
#include "frontends/terminal/open_terminal.h"

#include "frontends/terminal/terminal_front_end.h"

namespace wex {

std::unique_ptr<FrontEnd> openTerminalFrontEnd() {
    return std::make_unique<TerminalFrontEnd>();
}

}  // namespace wex
