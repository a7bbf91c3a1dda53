#pragma once

#include <stdexcept>
#include <string>

namespace wex {

// The terminal cannot be used: its type is unknown or cannot place the cursor, or the locale
// is not UTF-8. The message is one line for the player. A header of its own, so the
// program's entry catches it without seeing curses.
class TerminalUnavailable : public std::runtime_error {
  public:
    // A refused type still leaves the plain text stream, which needs no cursor; a locale that
    // is not UTF-8 leaves nothing.
    enum class Cause { TerminalType, Locale };

    TerminalUnavailable(const std::string& message, Cause cause)
        : std::runtime_error(message), cause_(cause) {}
    Cause cause() const { return cause_; }

  private:
    Cause cause_;
};

}  // namespace wex
