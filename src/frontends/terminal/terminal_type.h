#pragma once

namespace wex {

// What the machine's terminal description says about a terminal type, as far as the game's
// screen goes: unknown, known but unable to place the cursor (the screen could not be
// drawn, as on TERM=dumb), or usable.
enum class TerminalTypeFit { Unknown, CannotAddressCursor, Usable };

// Looks the type up in the terminal descriptions (nullptr: the type TERM names) and frees
// the description again.
TerminalTypeFit lookUpTerminalType(const char* type);

}  // namespace wex
