// The fastest echo a terminal program can give: raw mode, one blocking read per key, one write
// back. Backspace rubs out; Ctrl+C or the end of input stops it.
#include <termios.h>
#include <unistd.h>

namespace {

// Puts the terminal back as the shell had it, however the program ends.
class RawMode {
  public:
    RawMode() : saved_(), active_(tcgetattr(STDIN_FILENO, &saved_) == 0) {
        if (!active_) return;
        termios raw = saved_;
        cfmakeraw(&raw);
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    ~RawMode() {
        if (active_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    }
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;

  private:
    termios saved_;
    bool active_;
};

constexpr char kCtrlC = 0x03;
constexpr char kBackspace = 0x08;
constexpr char kDelete = 0x7f;

bool echo(char key) {
    if (key == kCtrlC) return false;
    if (key == kBackspace || key == kDelete) {
        return write(STDOUT_FILENO, "\b \b", 3) == 3;
    }
    return write(STDOUT_FILENO, &key, 1) == 1;
}

}  // namespace

int main() {
    const RawMode raw;
    char key = 0;
    while (read(STDIN_FILENO, &key, 1) == 1 && echo(key)) {
    }
    return 0;
}
