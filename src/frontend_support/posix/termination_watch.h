#pragma once

#include <signal.h>

#include <atomic>
#include <functional>
#include <thread>

#include "frontend_support/posix/program_signals.h"

namespace wex {

// For a front end whose wait takes no signal mask (SDL's event wait): a thread of its own
// takes the termination signals the ProgramSignals hold, notes each and calls wake, which
// must be safe to call from another thread and end that wait. The signals stay held in every
// other thread, so none of them cuts into a save.
class TerminationWatch {
  public:
    TerminationWatch(const ProgramSignals& signals, std::function<void()> wake);
    ~TerminationWatch();
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

  private:
    void watch();

    sigset_t watched_;
    int stopSignal_ = 0;  // one of the watched, sent to the thread to end it
    std::function<void()> wake_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace wex
