#include "frontend_support/posix/program_signals.h"

#include <atomic>

#include "core/program_end.h"
#include "frontend_support/posix/system_time.h"

namespace wex {

namespace {

// A signal handler can reach nothing but static storage, so the signal that arrived is one of
// the program's few globals.
constinit std::atomic<int> gTerminationSignal{0};
static_assert(std::atomic<int>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

extern "C" void noteTerminationSignal(int signal) {
    ProgramSignals::noteTermination(signal);
}

bool ignoredAtStart(int signal) {
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN &&
           !(current.sa_flags & SA_SIGINFO);
}

}  // namespace

std::vector<int> terminationSignals() {
    std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGUSR1, SIGUSR2,
                                SIGPIPE, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO};
#ifdef SIGSTKFLT
    signals.push_back(SIGSTKFLT);
#endif
#ifdef SIGPWR
    signals.push_back(SIGPWR);
#endif
#ifdef SIGLOST
    signals.push_back(SIGLOST);
#endif
#ifdef SIGRTMIN
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
#endif
    return signals;
}

ProgramSignals::ProgramSignals(std::initializer_list<int> alsoHeld) {
    gTerminationSignal = 0;
    sigemptyset(&heldTermination_);
    struct sigaction note {};
    note.sa_handler = noteTerminationSignal;
    sigemptyset(&note.sa_mask);
    for (const int signal : terminationSignals()) {
        if (ignoredAtStart(signal)) continue;  // nohup and its kind
        SavedAction saved{signal, {}};
        // A debugger or a sanitizer may keep a signal for itself; it is then not ours to hold.
        if (sigaction(signal, &note, &saved.action) != 0) continue;
        saved_.push_back(saved);
        sigaddset(&heldTermination_, signal);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    SavedAction fileSize{SIGXFSZ, {}};
    if (sigaction(SIGXFSZ, &ignore, &fileSize.action) == 0) saved_.push_back(fileSize);

    sigset_t held = heldTermination_;
    for (const int signal : alsoHeld) sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &oldMask_);
    waitMask_ = oldMask_;
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&held, signal) == 1) sigdelset(&waitMask_, signal);
    }
}

// The old mask goes back first, while the handlers only note: a signal that came after the
// last wait finds the program already ending and does not cut its end short.
ProgramSignals::~ProgramSignals() {
    sigprocmask(SIG_SETMASK, &oldMask_, nullptr);
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        sigaction(it->signal, &it->action, nullptr);
    }
}

int ProgramSignals::terminationSignal() const {
    return gTerminationSignal.load();
}

// A look at the pending signals costs a system call, and a flood of keys answers waits by the
// million: a millisecond between looks keeps the cost out of sight and the end prompt.
void ProgramSignals::endOnTermination() const {
    if (const MonoTime now = steadyNow(); now >= nextLook_) {
        takeThreadPending();
        nextLook_ = now + kBetweenLooks;
    }
    if (const int signal = terminationSignal()) throw ProgramEnd{128 + signal};
}

void ProgramSignals::takeThreadPending() const {
    sigset_t pending;
    if (sigpending(&pending) != 0) return;
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&pending, signal) != 1 || sigismember(&heldTermination_, signal) != 1)
            continue;
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, signal);
        const timespec now{};
        if (sigtimedwait(&one, nullptr, &now) == signal) noteTermination(signal);
    }
}

void ProgramSignals::noteTermination(int signal) {
    gTerminationSignal.store(signal);
}

std::unique_ptr<SignalHold> holdProgramSignals() {
    return std::make_unique<ProgramSignals>();
}

}  // namespace wex
