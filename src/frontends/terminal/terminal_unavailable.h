#pragma once

#include <stdexcept>
#include <string>

namespace wex {

// The terminal cannot be used: its type is unknown or cannot place the cursor. The message is
// one line for the player. A header of its own, so the program's entry catches it without
// seeing curses.
class TerminalUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace wex
