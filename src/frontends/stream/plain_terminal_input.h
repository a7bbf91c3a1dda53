#pragma once

#include <termios.h>

#include "frontend_support/posix/crash_reset.h"

namespace wex {

// A terminal read as a plain text stream. The terminal's own echo and line editing would show
// every answer twice, once as typed and once as the game prints it, so while this object
// lives the terminal hands over each key as it is pressed and shows nothing itself: the game
// edits the line and shows it once, as accepted. Ctrl+C reaches the game as a key. A crash
// puts the terminal's modes back before it ends the program. On anything but a terminal it
// does nothing.
class PlainTerminalInput {
  public:
    explicit PlainTerminalInput(int fd);
    ~PlainTerminalInput();
    PlainTerminalInput(const PlainTerminalInput&) = delete;
    PlainTerminalInput& operator=(const PlainTerminalInput&) = delete;

  private:
    int fd_;
    bool changed_ = false;
    termios shellModes_{};
    CrashReset crashReset_;
};

}  // namespace wex
