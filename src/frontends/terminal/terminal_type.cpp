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
    const bool addressable = stringCapability("cup") != nullptr;
    del_curterm(cur_term);
    return addressable ? TerminalTypeFit::Usable : TerminalTypeFit::CannotAddressCursor;
}

const char* stringCapability(const char* name) {
    const char* value = tigetstr(name);
    return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

}  // namespace wex
