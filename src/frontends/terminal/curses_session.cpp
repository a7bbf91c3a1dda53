#include "frontends/terminal/curses_session.h"

#include <langinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/environment.h"
#include "frontend_support/posix/crash_reset.h"
#include "frontends/terminal/terminal_choice.h"
#include "frontends/terminal/terminal_type.h"

namespace wex {

namespace {

constexpr int kEscapeDelayMilliseconds = 25;

SCREEN* openTerminal() {
    const std::string_view term = environmentValue("TERM");
    if (const auto direct = directColourType(term, environmentValue("COLORTERM"))) {
        if (lookUpTerminalType(direct->c_str()) == TerminalTypeFit::Usable) {
            if (SCREEN* screen = newterm(direct->c_str(), stdout, stdin)) return screen;
        }
    }
    auto refuse = [term](TerminalTypeFit fit) {
        return TerminalUnavailable(unusableTerminalMessage(term, fit));
    };
    const TerminalTypeFit fit =
        term.empty() ? TerminalTypeFit::Unknown : lookUpTerminalType(nullptr);
    if (fit != TerminalTypeFit::Usable) throw refuse(fit);
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (!screen) throw refuse(TerminalTypeFit::Unknown);
    return screen;
}

// A terminal string capability without its padding marks ("$<5>"), or nothing.
std::string capability(const char* name) {
    const char* value = stringCapability(name);
    if (value == nullptr) return {};
    std::string text;
    for (const char* p = value; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            while (*p != '\0' && *p != '>') ++p;
            if (*p == '\0') break;
            continue;
        }
        text.push_back(*p);
    }
    return text;
}

bool keyCodeTaken(int code) {
    if (has_key(code)) return true;
    char* bound = keybound(code, 0);
    std::free(bound);
    return bound != nullptr;
}

// The first key code after this one that neither curses nor the terminal type uses.
int freeKeyCode(int after) {
    int code = after + 1;
    while (keyCodeTaken(code)) ++code;
    return code;
}

// Terminal types name the keypad's keys differently (xterm's "ka1" is keypad 7, the VT100's
// is keypad 1; tmux's names none), so each sequence is given a code of its own here.
std::vector<KeypadCode> defineApplicationKeypad() {
    std::vector<KeypadCode> codes;
    int code = KEY_MAX;
    for (const KeypadKey& key : applicationKeypad()) {
        code = freeKeyCode(code);
        const std::string sequence = std::string("\x1BO") + key.final;
        if (define_key(sequence.c_str(), code) == OK) codes.push_back({code, key.press});
    }
    return codes;
}

}  // namespace

void CursesSession::ScreenRelease::operator()(SCREEN* screen) const {
    set_term(screen);
    endwin();
    delscreen(screen);
}

CursesSession::CursesSession(CrashReset& crashReset)
    : crashReset_(crashReset), inputFd_(fileno(stdin)) {
    tcgetattr(inputFd_, &shellModes_);
    screen_.reset(openTerminal());
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    keypadCodes_ = defineApplicationKeypad();
    nodelay(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    // An update is a few hundred bytes: it goes out whole, in one write, with no look at the
    // keyboard between its lines.
    typeahead(-1);
    if (environmentValue("ESCDELAY").empty()) set_escdelay(kEscapeDelayMilliseconds);
    if (has_colors() && start_color() == OK) depth_ = colourDepthFor(COLORS);
    curs_set(0);
    style_ = graphicsStyleFor(environmentValue("TERM"), nl_langinfo(CODESET));
    alternateScreen_ = !capability("smcup").empty() && !capability("rmcup").empty();
    armCrashReset();
}

CursesSession::~CursesSession() {
    end();
}

void CursesSession::end() {
    if (!screen_) return;
    crashReset_.disarm();
    screen_.reset();
}

// What endwin would send, ready for a crash handler that may call nothing but write.
void CursesSession::armCrashReset() {
    const std::string reset = capability("sgr0") + capability("op") + capability("cnorm") +
                              capability("rmkx") + capability("rmcup");
    crashReset_.arm(fileno(stdout), inputFd_, shellModes_, reset);
}

}  // namespace wex
