#include "frontends/terminal/terminal_front_end.h"

#include <curses.h>
#include <signal.h>

#include <cstdio>

#include "core/program_end.h"
#include "frontend_support/posix/descriptor_wait.h"
#include "frontend_support/posix/system_time.h"
#include "frontends/terminal/closing_text.h"

namespace wex {

TerminalFrontEnd::TerminalFrontEnd()
    : session_(crashReset_),
      painter_(session_.depth(), session_.style()),
      keyReader_(session_.keypadCodes()) {}

TerminalFrontEnd::~TerminalFrontEnd() {
    session_.end();
    // Without a screen of its own the game's last screen is still there as it was.
    if (!session_.hasAlternateScreen() || closingText_.empty()) return;
    std::fwrite(closingText_.data(), 1, closingText_.size(), stdout);
    std::fflush(stdout);
}

void TerminalFrontEnd::show(const Screen& screen) {
    shown_.take(screen);
    if (!shown_.stale()) return;
    closingText_ = closingText(screen, session_.style());
    repaint();
}

void TerminalFrontEnd::repaint() {
    const Screen* screen = shown_.get();
    if (screen == nullptr) return;
    if (tooSmall()) {
        painter_.paintTooSmall(terminalSizeFor(screen->mode()), TerminalSize{COLS, LINES});
        shown_.markUnpainted();  // the screen itself is still to be shown
    } else {
        painter_.paint(*screen, TerminalSize{COLS, LINES});
        shown_.markPainted();
    }
    doupdate();
}

bool TerminalFrontEnd::tooSmall() const {
    if (shown_.get() == nullptr) return false;
    const TerminalSize needed = terminalSizeFor(shown_.get()->mode());
    return COLS < needed.columns || LINES < needed.rows;
}

bool TerminalFrontEnd::readAvailableKeys() {
    bool arrived = false;
    wint_t input = 0;
    for (int status; (status = wget_wch(stdscr, &input)) != ERR;) {
        // A paste can bring keys faster than they are read: a signal must not wait for its end.
        signals_.endOnTermination();
        arrived = true;
        const CursesInput read{status == KEY_CODE_YES, static_cast<int>(input)};
        if (read.isKeyCode && read.value == KEY_RESIZE) {
            clear();  // the terminal's contents are unknown after a resize
            painter_.forgetPainted();
            shown_.markUnpainted();
            repaint();
        } else {
            keyReader_.take(read, keys_);
        }
    }
    // curses has waited out its escape delay: an ESC on its own now is the Escape key.
    keyReader_.flush(keys_);
    return arrived;
}

KeyPress TerminalFrontEnd::takeKey() {
    const KeyPress key = keys_.front();
    keys_.pop_front();
    return key;
}

std::optional<KeyPress> TerminalFrontEnd::pollKey() {
    signals_.endOnTermination();
    readAvailableKeys();
    if (tooSmall() || keys_.empty()) return std::nullopt;
    return takeKey();
}

std::optional<KeyPress> TerminalFrontEnd::waitKey(std::optional<MonoTime> deadline) {
    for (;;) {
        signals_.endOnTermination();
        const bool held = tooSmall();
        if (!held && !keys_.empty()) return takeKey();
        const MonoTime before = now();
        if (!held && deadline && before >= *deadline) return std::nullopt;
        const WaitOutcome outcome = waitForInput(session_.inputFd(), held ? std::nullopt : deadline,
                                                 before, signals_.waitMask());
        // Time spent too small to play does not count against the wait.
        if (held && deadline) *deadline += now() - before;
        switch (outcome) {
            case WaitOutcome::HungUp:
                endOnHangUp();
            case WaitOutcome::Ready:
                if (!readAvailableKeys() && inputHungUp(session_.inputFd())) endOnHangUp();
                break;
            case WaitOutcome::Interrupted:
                readAvailableKeys();
                break;  // a resize, perhaps
            case WaitOutcome::TimedOut:
                break;
        }
    }
}

void TerminalFrontEnd::endOnHangUp() const {
    throw ProgramEnd{128 + SIGHUP};
}

MonoTime TerminalFrontEnd::now() {
    return steadyNow();
}

WallClock TerminalFrontEnd::wallClock() {
    return localWallClock();
}

}  // namespace wex
