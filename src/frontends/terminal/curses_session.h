#pragma once

#include <curses.h>
#include <termios.h>

#include <memory>
#include <vector>

#include "frontends/terminal/cell_composition.h"
#include "frontends/terminal/key_translation.h"
#include "frontends/terminal/palette.h"
#include "frontends/terminal/terminal_unavailable.h"

namespace wex {

class CrashReset;

// curses on the program's own terminal, from newterm to endwin: raw keys, no echo, the keypad
// decoded, reads that never block (the front end blocks in its own wait), the cursor hidden.
// The keypad's application sequences are known as keys of their own whatever the terminal
// type calls them (or fails to).
class CursesSession {
  public:
    explicit CursesSession(CrashReset& crashReset);
    ~CursesSession();
    CursesSession(const CursesSession&) = delete;
    CursesSession& operator=(const CursesSession&) = delete;

    ColourDepth depth() const { return depth_; }
    GraphicsStyle style() const { return style_; }
    int inputFd() const { return inputFd_; }
    const std::vector<KeypadCode>& keypadCodes() const { return keypadCodes_; }
    // Whether the game's screen is a screen of its own that the shell's comes back from.
    bool hasAlternateScreen() const { return alternateScreen_; }

    // Gives the terminal back now (endwin); the destructor then has nothing left to do.
    void end();

  private:
    struct ScreenRelease {
        void operator()(SCREEN* screen) const;
    };

    void armCrashReset();

    CrashReset& crashReset_;
    int inputFd_;
    termios shellModes_{};  // as the shell left the terminal, for a crash to restore
    std::unique_ptr<SCREEN, ScreenRelease> screen_;
    ColourDepth depth_ = ColourDepth::None;
    GraphicsStyle style_ = GraphicsStyle::Braille;
    std::vector<KeypadCode> keypadCodes_;
    bool alternateScreen_ = false;
};

}  // namespace wex
