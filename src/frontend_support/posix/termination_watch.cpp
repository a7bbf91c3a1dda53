/*
 * Runs a thread that loops on sigwait, notes each signal it takes and then calls wake_. The
 * destructor ends that thread with one of the watched signals, so when none is held no thread
 * starts.
 */
#include "frontend_support/posix/termination_watch.h"

#include <pthread.h>

namespace wex {

TerminationWatch::TerminationWatch(const ProgramSignals& signals, std::function<void()> wake)
    : watched_(signals.heldTermination()), wake_(std::move(wake)) {
    for (int signal = 1; signal < NSIG && stopSignal_ == 0; ++signal) {
        if (sigismember(&watched_, signal) == 1) stopSignal_ = signal;
    }
    if (stopSignal_ != 0) thread_ = std::thread([this] { watch(); });
}

TerminationWatch::~TerminationWatch() {
    if (!thread_.joinable()) return;
    // Set before the signal goes out: the thread it wakes must find the flag, or it would note the
    // signal as a real termination.
    stopping_ = true;
    pthread_kill(thread_.native_handle(), stopSignal_);
    thread_.join();
}

void TerminationWatch::watch() {
    for (;;) {
        int signal = 0;
        if (sigwait(&watched_, &signal) != 0) continue;
        if (stopping_) return;
        ProgramSignals::noteTermination(signal);
        wake_();
    }
}

}  // namespace wex
