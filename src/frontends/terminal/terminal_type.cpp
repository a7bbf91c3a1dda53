#include "frontends/terminal/terminal_type.h"

#include <curses.h>
#include <term.h>

#include <cstdio>

namespace wex {

// newterm keeps a little memory for good when it fails on a type it does not know, so the
// type is looked up on its own first.
TerminalTypeFit lookUpTerminalType(const char* type) {
    int error = 0;
    if (setupterm(type, fileno(stdout), &error) != OK) return TerminalTypeFit::Unknown;
    const char* moveCursor = tigetstr("cup");
    const bool addressable = moveCursor != nullptr && moveCursor != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    return addressable ? TerminalTypeFit::Usable : TerminalTypeFit::CannotAddressCursor;
}

}  // namespace wex
