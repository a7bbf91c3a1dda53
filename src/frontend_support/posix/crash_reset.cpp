#include "frontend_support/posix/crash_reset.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace wex {

namespace {

// A signal handler can reach nothing but static storage: what a crash needs to reset the
// terminal is one of the program's few globals.
struct ArmedReset {
    volatile sig_atomic_t armed = 0;
    int outputFd = -1;
    int inputFd = -1;
    termios modes{};
    char sequence[512]{};
    std::size_t length = 0;
};
ArmedReset gArmedReset;

// Only async-signal-safe calls: write, tcsetattr, raise.
extern "C" void resetAfterCrash(int signal) {
    if (gArmedReset.armed) {
        gArmedReset.armed = 0;
        [[maybe_unused]] const ssize_t ignored =
            write(gArmedReset.outputFd, gArmedReset.sequence, gArmedReset.length);
        tcsetattr(gArmedReset.inputFd, TCSANOW, &gArmedReset.modes);
    }
    raise(signal);  // the handler was reset on entry: this is the default action
}

}  // namespace

CrashReset::CrashReset() {
    struct sigaction crash {};
    crash.sa_handler = resetAfterCrash;
    sigemptyset(&crash.sa_mask);
    crash.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
        sigaction(kCrashSignals[i], nullptr, &oldActions_[i]);
        // One the program was started with ignored stays ignored.
        if (oldActions_[i].sa_handler != SIG_IGN) sigaction(kCrashSignals[i], &crash, nullptr);
    }
}

CrashReset::~CrashReset() {
    disarm();
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
        sigaction(kCrashSignals[i], &oldActions_[i], nullptr);
    }
}

void CrashReset::arm(int outputFd, int inputFd, const termios& modes,
                     std::string_view resetSequence) {
    gArmedReset.armed = 0;
    gArmedReset.outputFd = outputFd;
    gArmedReset.inputFd = inputFd;
    gArmedReset.modes = modes;
    gArmedReset.length = std::min(resetSequence.size(), sizeof gArmedReset.sequence);
    std::memcpy(gArmedReset.sequence, resetSequence.data(), gArmedReset.length);
    gArmedReset.armed = 1;
}

void CrashReset::disarm() {
    gArmedReset.armed = 0;
}

}  // namespace wex
