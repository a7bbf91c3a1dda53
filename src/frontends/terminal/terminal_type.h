#pragma once

namespace wex {

// What the machine's terminal description says about a terminal type, as far as the game's
// screen goes: unknown, known but unable to place the cursor (the screen could not be
// drawn, as on TERM=dumb), or usable.
enum class TerminalTypeFit { Unknown, CannotAddressCursor, Usable };

// Looks the type up in the terminal descriptions (nullptr: the type TERM names) and frees
// the description again.
TerminalTypeFit lookUpTerminalType(const char* type);

// A string capability of the terminal description in use, or nullptr where it has none:
// curses answers an absent or cancelled one with nullptr, a name it does not know with -1.
const char* stringCapability(const char* name);

}  // namespace wex
