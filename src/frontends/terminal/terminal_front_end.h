#pragma once

#include <deque>
#include <string>

#include "core/front_end.h"
#include "core/shown_screen.h"
#include "frontend_support/posix/crash_reset.h"
#include "frontend_support/posix/program_signals.h"
#include "frontends/terminal/curses_session.h"
#include "frontends/terminal/key_translation.h"
#include "frontends/terminal/screen_painter.h"

namespace wex {

// The game in the terminal it was started from, drawn with ncursesw. Throws
// TerminalUnavailable when the terminal's type is unknown or cannot place the cursor.
//
// Every wait blocks in the kernel until a key, the deadline or a signal. The termination
// signals arrive only there: one, or a hang-up, ends the program by throwing ProgramEnd, so
// the destructor always puts the terminal back and no save is cut short. While the terminal
// is smaller than the screen it holds the game: keys are kept for later and a timed wait does
// not run down. Once the game's own screen is gone, the shell's screen gets the last one's
// text, so the ending or a fatal report stays readable.
class TerminalFrontEnd : public FrontEnd {
  public:
    TerminalFrontEnd();
    ~TerminalFrontEnd() override;
    TerminalFrontEnd(const TerminalFrontEnd&) = delete;
    TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

    void show(const Screen& screen) override;
    std::optional<KeyPress> pollKey() override;
    std::optional<KeyPress> waitKey(std::optional<MonoTime> deadline) override;
    MonoTime now() override;
    WallClock wallClock() override;
    bool redirected() const override { return false; }

  private:
    // Moves what curses has read into the key buffer; true when anything arrived.
    bool readAvailableKeys();
    void repaint();
    bool tooSmall() const;
    KeyPress takeKey();
    [[noreturn]] void endOnHangUp() const;

    // Before the session: curses must see our handlers in place. The resize is held for the
    // wait as well, so curses' handler for it runs only there.
    ProgramSignals signals_{SIGWINCH};
    CrashReset crashReset_;
    CursesSession session_;
    ScreenPainter painter_;
    CursesKeyReader keyReader_;
    std::deque<KeyPress> keys_;
    std::string closingText_;  // the text of the screen last shown, for the shell to keep
    // The console's screen, which stays still while the console waits; kept to redraw it
    // after a resize.
    ShownScreen shown_;
};

}  // namespace wex
