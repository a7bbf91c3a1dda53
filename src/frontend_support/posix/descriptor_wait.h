#pragma once

#include <signal.h>

#include <cstddef>
#include <optional>

#include "core/front_end.h"

namespace wex {

enum class WaitOutcome {
    Ready,        // the descriptor can be read (or written)
    TimedOut,     // the deadline came first
    Interrupted,  // a signal arrived
    HungUp,       // the other end is gone
};

// Blocks in the kernel until the descriptor has input or the deadline passes; no deadline
// waits for input alone. With a signal mask, the signals it leaves open can interrupt the
// wait, and only the wait: the caller keeps them blocked everywhere else, so none is lost
// between its check and the wait.
WaitOutcome waitForInput(int fd, std::optional<MonoTime> deadline, MonoTime now,
                         const sigset_t* waitMask = nullptr);

// As waitForInput, for room to write, with no deadline.
WaitOutcome waitForOutput(int fd, const sigset_t* waitMask);

// The most a write after waitForOutput hands over without blocking again on a pipe.
inline constexpr std::size_t kWriteWithoutBlocking = 4096;

// True when the descriptor reports a hang-up or an error, even if it also reports input: a
// terminal that was closed stays "readable" while every read fails.
bool inputHungUp(int fd);

}  // namespace wex
