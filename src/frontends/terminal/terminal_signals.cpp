#include "frontends/terminal/terminal_signals.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace wex {

namespace {

// A signal handler can reach nothing but static storage, so these two are the program's only
// globals: the termination signal that arrived, and what a crash needs to reset the terminal.
volatile sig_atomic_t gTerminationSignal = 0;

struct CrashReset {
    volatile sig_atomic_t armed = 0;
    int outputFd = -1;
    int inputFd = -1;
    termios modes{};
    char sequence[512]{};
    std::size_t length = 0;
};
CrashReset gCrashReset;

extern "C" void noteTermination(int signal) {
    gTerminationSignal = signal;
}

// Only async-signal-safe calls: write, tcsetattr, raise.
extern "C" void resetAfterCrash(int signal) {
    if (gCrashReset.armed) {
        gCrashReset.armed = 0;
        [[maybe_unused]] const ssize_t ignored =
            write(gCrashReset.outputFd, gCrashReset.sequence, gCrashReset.length);
        tcsetattr(gCrashReset.inputFd, TCSANOW, &gCrashReset.modes);
    }
    raise(signal);  // the handler was reset on entry: this is the default action
}

struct sigaction handlerAction(void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    return action;
}

}  // namespace

TerminalSignals::TerminalSignals() {
    gTerminationSignal = 0;
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signal : kTerminationSignals) sigaddset(&blocked, signal);
    sigaddset(&blocked, SIGWINCH);
    sigprocmask(SIG_BLOCK, &blocked, &oldMask_);
    waitMask_ = oldMask_;
    for (const int signal : kTerminationSignals) sigdelset(&waitMask_, signal);
    sigdelset(&waitMask_, SIGWINCH);

    // A signal the program was started with ignored (nohup) stays ignored.
    const struct sigaction note = handlerAction(noteTermination, 0);
    for (std::size_t i = 0; i < kTerminationSignals.size(); ++i) {
        sigaction(kTerminationSignals[i], nullptr, &oldTermination_[i]);
        if (oldTermination_[i].sa_handler != SIG_IGN)
            sigaction(kTerminationSignals[i], &note, nullptr);
    }
    const struct sigaction crash = handlerAction(resetAfterCrash, SA_RESETHAND | SA_NODEFER);
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
        sigaction(kCrashSignals[i], &crash, &oldCrash_[i]);
    }
}

TerminalSignals::~TerminalSignals() {
    disarmCrashReset();
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
        sigaction(kCrashSignals[i], &oldCrash_[i], nullptr);
    }
    for (std::size_t i = 0; i < kTerminationSignals.size(); ++i) {
        sigaction(kTerminationSignals[i], &oldTermination_[i], nullptr);
    }
    sigprocmask(SIG_SETMASK, &oldMask_, nullptr);
}

int TerminalSignals::terminationSignal() const {
    return gTerminationSignal;
}

void TerminalSignals::armCrashReset(int outputFd, int inputFd, const termios& modes,
                                    std::string_view resetSequence) {
    gCrashReset.armed = 0;
    gCrashReset.outputFd = outputFd;
    gCrashReset.inputFd = inputFd;
    gCrashReset.modes = modes;
    gCrashReset.length = std::min(resetSequence.size(), sizeof gCrashReset.sequence);
    std::memcpy(gCrashReset.sequence, resetSequence.data(), gCrashReset.length);
    gCrashReset.armed = 1;
}

void TerminalSignals::disarmCrashReset() {
    gCrashReset.armed = 0;
}

}  // namespace wex
