#pragma once

#include <array>
#include <deque>

#include "core/front_end.h"
#include "frontend_support/posix/program_signals.h"
#include "frontends/stream/stream_key_decoder.h"

namespace wex {

// The game as a plain UTF-8 text stream, for scripts and screen readers: what the console
// prints goes to the output in the order printed (a line end as a newline, a cleared screen as
// a form feed), and keys come from the input, read only while the console waits. The end of
// the input ends the program with status 0.
//
// The termination signals arrive only while the stream waits for input or for room in its
// output, or looks for them at a wait a key already read answers; one ends the program by
// throwing ProgramEnd with 128 + the signal, so a save in progress always finishes first.
class StreamFrontEnd : public FrontEnd {
  public:
    StreamFrontEnd(int inputFd, int outputFd) : inputFd_(inputFd), outputFd_(outputFd) {}

    void show(const Screen& screen) override;
    // Nothing is ever "already pressed": a pause takes the next key of the input.
    std::optional<KeyPress> pollKey() override;
    std::optional<KeyPress> waitKey(std::optional<MonoTime> deadline) override;
    MonoTime now() override;
    WallClock wallClock() override;
    bool redirected() const override { return true; }

  private:
    // Reads what the input has; false at its end.
    bool readMore();
    void writeAll(const std::string& text);
    [[noreturn]] void endWithoutReader() const;

    ProgramSignals signals_;
    int inputFd_;
    int outputFd_;
    StreamKeyDecoder decoder_;
    std::deque<KeyPress> keys_;
    bool inputEnded_ = false;
};

}  // namespace wex
