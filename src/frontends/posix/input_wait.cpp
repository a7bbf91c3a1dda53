/*
 * Waits for input, a deadline or a signal, and can also look for a hang-up without waiting.
 */
#include "frontends/posix/input_wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

namespace wex {

WaitOutcome waitForInput(int fd, std::optional<MonoTime> deadline, MonoTime now,
                         const sigset_t* waitMask) {
    timespec timeout{};
    timespec* timeoutOrForever = nullptr;
    if (deadline) {
        // A deadline already past becomes a zero timeout, a look without waiting; with no deadline
        // the null pointer makes ppoll wait indefinitely.
        const auto left = std::max(*deadline - now, MonoTime{0});
        timeout.tv_sec = static_cast<time_t>(left.count() / 1'000'000'000);
        timeout.tv_nsec = static_cast<long>(left.count() % 1'000'000'000);
        timeoutOrForever = &timeout;
    }
    pollfd input{fd, POLLIN, 0};
    const int ready = ppoll(&input, 1, timeoutOrForever, waitMask);
    if (ready < 0) return errno == EINTR ? WaitOutcome::Interrupted : WaitOutcome::HungUp;
    if (ready == 0) return WaitOutcome::TimedOut;
    // Tested before any hang-up, so data left by a closed writer is still read.
    if (input.revents & POLLIN) return WaitOutcome::Readable;
    return WaitOutcome::HungUp;  // POLLHUP, POLLERR or POLLNVAL without data
}

bool inputHungUp(int fd) {
    pollfd input{fd, POLLIN, 0};
    if (poll(&input, 1, 0) < 0) return errno != EINTR;
    return (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace wex
