#pragma once

#include <signal.h>
#include <termios.h>

#include <array>
#include <string_view>

namespace wex {

// While this object lives, a crash (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, and the bad
// system call and breakpoint traps SIGSYS and SIGTRAP) writes the armed bytes, puts back the
// armed terminal modes and dies by the same signal. These signals are never held: one the
// kernel raises for a fault would kill the program past any handler if it were.
class CrashReset {
  public:
    CrashReset();
    ~CrashReset();
    CrashReset(const CrashReset&) = delete;
    CrashReset& operator=(const CrashReset&) = delete;

    // What a crash writes to the terminal and the modes it puts back before it dies.
    void arm(int outputFd, int inputFd, const termios& modes, std::string_view resetSequence);
    void disarm();

  private:
    static constexpr std::array<int, 7> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE,
                                                         SIGILL,  SIGSYS,  SIGTRAP};
    std::array<struct sigaction, kCrashSignals.size()> oldActions_{};
};

}  // namespace wex
