#include "frontends/stream/stream_front_end.h"

#include <unistd.h>

#include <cerrno>

#include "core/cp437.h"
#include "core/program_end.h"
#include "core/screen.h"
#include "frontends/posix/input_wait.h"
#include "frontends/posix/system_time.h"

namespace wex {

void StreamFrontEnd::show(const Screen& screen) {
    if (!screen.output().empty()) writeAll(cp437ToUtf8(screen.output()));
}

void StreamFrontEnd::writeAll(const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(outputFd_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // Nobody reads the game any more: there is no one left to play it.
        if (n <= 0) throw ProgramEnd{kStatusFatal};
        written += static_cast<std::size_t>(n);
    }
}

std::optional<KeyPress> StreamFrontEnd::waitKey(std::optional<MonoTime> deadline) {
    while (keys_.empty()) {
        if (inputEnded_) throw ProgramEnd{kStatusNormal};
        const WaitOutcome outcome = waitForInput(inputFd_, deadline, now());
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
