/*
 * Switches a terminal to unechoed, key-by-key input and restores the saved modes at destruction,
 * but only if the switch succeeded.
 */
#include "frontends/stream/plain_terminal_input.h"

#include <unistd.h>

namespace wex {

PlainTerminalInput::PlainTerminalInput(int fd) : fd_(fd) {
    if (!isatty(fd_) || tcgetattr(fd_, &shellModes_) != 0) return;
    termios modes = shellModes_;
    modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
    // A read returns once one byte is there, with no timer.
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    changed_ = tcsetattr(fd_, TCSANOW, &modes) == 0;
    // Plain text needs no reset sequence, only the modes.
    if (changed_) crashReset_.arm(fd_, fd_, shellModes_, "");
}

PlainTerminalInput::~PlainTerminalInput() {
    if (changed_) tcsetattr(fd_, TCSANOW, &shellModes_);
}

}  // namespace wex
