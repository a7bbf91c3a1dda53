#pragma once

#include <signal.h>
#include <termios.h>

#include <array>
#include <string_view>

namespace wex {

// The signals of a full-screen run. While this object lives, the termination signals
// (SIGTERM, SIGHUP, SIGINT, SIGQUIT) and the resize signal are blocked everywhere except inside
// a wait (waitMask), and the termination signals only set a flag that the wait turns into the
// program's end, so every way out passes the destructors that restore the terminal. A crash
// (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) resets the terminal and dies by the same signal.
class TerminalSignals {
  public:
    TerminalSignals();
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // The signal mask for a wait: the one the program had, which lets the signals through.
    const sigset_t* waitMask() const { return &waitMask_; }

    // The termination signal that arrived, 0 while none has.
    int terminationSignal() const;

    // What a crash writes to the terminal and the modes it puts back before it re-raises.
    void armCrashReset(int outputFd, int inputFd, const termios& modes,
                       std::string_view resetSequence);
    void disarmCrashReset();

  private:
    static constexpr std::array<int, 4> kTerminationSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
    static constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

    sigset_t oldMask_{};
    sigset_t waitMask_{};
    std::array<struct sigaction, kTerminationSignals.size()> oldTermination_{};
    std::array<struct sigaction, kCrashSignals.size()> oldCrash_{};
};

}  // namespace wex
