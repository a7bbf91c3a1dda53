/*
 * Turns one kernel poll of a single descriptor into a WaitOutcome. Both waits go through waitFor,
 * while inputHungUp looks without blocking. A wait cut short by a signal is not restarted here;
 * the caller gets Interrupted and decides.
 */
#include "frontend_support/posix/descriptor_wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

namespace wex {

namespace {

WaitOutcome waitFor(int fd, short events, const timespec* timeout, const sigset_t* waitMask) {
    pollfd descriptor{fd, events, 0};
    const int ready = ppoll(&descriptor, 1, timeout, waitMask);
    if (ready < 0) return errno == EINTR ? WaitOutcome::Interrupted : WaitOutcome::HungUp;
    if (ready == 0) return WaitOutcome::TimedOut;
    // The event asked for wins over a hang-up reported with it, so input left in a closed pipe is
    // still Ready.
    if (descriptor.revents & events) return WaitOutcome::Ready;
    return WaitOutcome::HungUp;  // POLLHUP, POLLERR or POLLNVAL alone
}

}  // namespace

WaitOutcome waitForInput(int fd, std::optional<MonoTime> deadline, MonoTime now,
                         const sigset_t* waitMask) {
    if (!deadline) return waitFor(fd, POLLIN, nullptr, waitMask);
    // A deadline already past becomes a zero timeout, which still looks once; ppoll refuses a
    // negative one, and that would come out as HungUp. With 1.5 s left, tv_sec is 1 and tv_nsec
    // 500,000,000.
    const auto left = std::max(*deadline - now, MonoTime{0});
    const timespec timeout{static_cast<time_t>(left.count() / 1'000'000'000),
                           static_cast<long>(left.count() % 1'000'000'000)};
    return waitFor(fd, POLLIN, &timeout, waitMask);
}

WaitOutcome waitForOutput(int fd, const sigset_t* waitMask) {
    return waitFor(fd, POLLOUT, nullptr, waitMask);
}

bool inputHungUp(int fd) {
    pollfd input{fd, POLLIN, 0};
    if (poll(&input, 1, 0) < 0) return errno != EINTR;
    return (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace wex
