#pragma once

#include <signal.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "core/front_end.h"
#include "core/signal_hold.h"

namespace wex {

// Every signal whose default action ends the program and that asks it to end from outside:
// the hang-up, the interrupts, the user and timer signals, the limits, the broken pipe and the
// real-time signals. The crash signals are not among them (crash_reset.h).
std::vector<int> terminationSignals();

// The signals of a running game. While this object lives, the termination signals are held
// everywhere except inside a wait (waitMask), and there they only note themselves: the front
// end turns the note into ProgramEnd with status 128 + signal, so a save always finishes its
// rename and every way out passes the destructors that restore the terminal. A signal the
// program was started with ignored stays ignored. SIGXFSZ is ignored, so a write over the
// file-size limit fails with EFBIG, which the save reports, and the game goes on. One may live
// inside another (a front end's inside the launch's): the inner one opens the signals in its
// waits and leaves them held by the outer one when it goes.
class ProgramSignals : public SignalHold {
  public:
    // alsoHeld: signals with handlers of their own (the terminal's resize) that should reach
    // the program only inside a wait as well.
    explicit ProgramSignals(std::initializer_list<int> alsoHeld = {});
    ~ProgramSignals() override;
    ProgramSignals(const ProgramSignals&) = delete;
    ProgramSignals& operator=(const ProgramSignals&) = delete;

    // The signal mask for a wait: the one the program had, which lets the signals through.
    const sigset_t* waitMask() const { return &waitMask_; }
    // The termination signals this object holds (not those left ignored).
    const sigset_t& heldTermination() const { return heldTermination_; }

    // The termination signal that arrived, 0 while none has.
    int terminationSignal() const;
    // Every wait calls this, whether it blocks or is answered at once: once a termination
    // signal has arrived or is pending, ends the program by throwing ProgramEnd with
    // 128 + the signal. A pending one is taken here (within a millisecond of waits), since a
    // wait whose descriptor is ready returns without letting it in, and a flood of keys keeps
    // it ready.
    void endOnTermination() const override;
    // For a thread that takes the held signals itself (termination_watch.h).
    static void noteTermination(int signal);
    // Notes a held signal pending for the process or for the calling thread alone (a raise, a
    // broken pipe, which no other thread can take); at once, for a wait that blocks without
    // opening the signals.
    void takeThreadPending() const;

  private:
    struct SavedAction {
        int signal;
        struct sigaction action;
    };

    static constexpr MonoTime kBetweenLooks = std::chrono::milliseconds(1);

    sigset_t oldMask_{};
    sigset_t waitMask_{};
    sigset_t heldTermination_{};
    std::vector<SavedAction> saved_;
    mutable MonoTime nextLook_{0};  // when endOnTermination next looks at the pending signals
};

// For the launch, which holds the signals while it lays out and removes a replay's files.
std::unique_ptr<SignalHold> holdProgramSignals();

}  // namespace wex
