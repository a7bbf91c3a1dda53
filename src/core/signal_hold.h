#pragma once

namespace wex {

// Holds off the signals that ask the program to end from outside, for as long as it lives:
// each waits for the next place that looks with endOnTermination, which then throws
// ProgramEnd with 128 + the signal, so the work in between is never cut short. A POSIX
// system's is ProgramSignals (frontend_support/posix/program_signals.h); the browser has none.
class SignalHold {
  public:
    virtual ~SignalHold() = default;
    virtual void endOnTermination() const = 0;
};

}  // namespace wex
