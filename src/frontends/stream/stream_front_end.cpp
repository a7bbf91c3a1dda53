#include "frontends/stream/stream_front_end.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/cp437.h"
#include "core/program_end.h"
#include "core/screen.h"
#include "frontend_support/posix/descriptor_wait.h"
#include "frontend_support/posix/system_time.h"

namespace wex {

void StreamFrontEnd::show(const Screen& screen) {
    if (!screen.output().empty()) writeAll(cp437ToUtf8(screen.output()));
}

// A reader that stops reading makes this a wait like any other, which a signal may end.
void StreamFrontEnd::writeAll(const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        signals_.endOnTermination();
        const WaitOutcome room = waitForOutput(outputFd_, signals_.waitMask());
        if (room == WaitOutcome::Interrupted) continue;
        if (room == WaitOutcome::HungUp) endWithoutReader();
        const std::size_t chunk = std::min(text.size() - written, kWriteWithoutBlocking);
        const ssize_t n = write(outputFd_, text.data() + written, chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EPIPE) endWithoutReader();
        // The output failed: there is no one left to play the game.
        if (n <= 0) throw ProgramEnd{kStatusFatal};
        written += static_cast<std::size_t>(n);
    }
}

// The reader left: the end a broken pipe has by convention, unless the program was started
// with SIGPIPE ignored and so asked for the plain failure.
void StreamFrontEnd::endWithoutReader() const {
    if (sigismember(&signals_.heldTermination(), SIGPIPE) == 1) throw ProgramEnd{128 + SIGPIPE};
    throw ProgramEnd{kStatusFatal};
}

std::optional<KeyPress> StreamFrontEnd::pollKey() {
    signals_.endOnTermination();
    return std::nullopt;
}

// A key already read answers at once, but the wait still looks for a signal first: a flood on
// the input would otherwise keep one out until its end.
std::optional<KeyPress> StreamFrontEnd::waitKey(std::optional<MonoTime> deadline) {
    for (;;) {
        signals_.endOnTermination();
        if (!keys_.empty()) break;
        if (inputEnded_) throw ProgramEnd{kStatusNormal};
        const WaitOutcome outcome = waitForInput(inputFd_, deadline, now(), signals_.waitMask());
        if (outcome == WaitOutcome::TimedOut) return std::nullopt;
        if (outcome == WaitOutcome::Interrupted) continue;
        if (outcome == WaitOutcome::HungUp || !readMore()) {
            decoder_.finish(keys_);
            inputEnded_ = true;
        }
    }
    const KeyPress key = keys_.front();
    keys_.pop_front();
    return key;
}

bool StreamFrontEnd::readMore() {
    std::array<char, 4096> buffer;
    for (;;) {
        const ssize_t n = read(inputFd_, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        for (ssize_t i = 0; i < n; ++i) decoder_.feed(static_cast<std::uint8_t>(buffer[i]), keys_);
        // A terminal sends an escape sequence whole; an ESC with nothing after it is a key.
        if (waitForInput(inputFd_, now(), now()) == WaitOutcome::TimedOut) {
            decoder_.inputPaused(keys_);
        }
        return true;
    }
}

MonoTime StreamFrontEnd::now() {
    return steadyNow();
}

WallClock StreamFrontEnd::wallClock() {
    return localWallClock();
}

}  // namespace wex
