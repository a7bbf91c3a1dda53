/*
 * Couples the child process to the terminal emulator. Output takes one path, pump(): from the
 * process into the transcript and the emulator, with the emulator's answers sent back.
 * waitForText() and settle() call it in a loop, so the screen advances only while one of these
 * runs.
 */
#include "bench/pty/terminal_driver.h"

#include "bench/pty/process_probe.h"

namespace wex::bench {

TerminalDriver::TerminalDriver(const Launch& launch)
    : process_(launch), model_(launch.rows, launch.columns) {}

void TerminalDriver::resize(int rows, int columns) {
    // The emulator changes first, so it already has the new size when the program's redraw is fed
    // to it.
    model_.resize(rows, columns);
    process_.resize(rows, columns);
}

std::size_t TerminalDriver::pump(std::chrono::microseconds timeout) {
    std::string bytes;
    const std::size_t got = process_.readInto(bytes, timeout);
    if (got == 0) return 0;
    transcript_ += bytes;
    model_.feed(bytes);
    // A program that queries the terminal may wait for the answer before it goes on.
    if (const std::string replies = model_.takeReplies(); !replies.empty()) process_.send(replies);
    return got;
}

void TerminalDriver::waitForText(std::string_view text, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    // The screen is checked before reading, so text already shown returns at once.
    while (!model_.contains(text)) {
        if (Clock::now() >= deadline || !process_.running()) {
            throw DriveError("the screen never showed \"" + std::string(text) + "\"; it shows:\n" +
                             model_.text());
        }
        pump(std::chrono::milliseconds(5));
    }
}

void TerminalDriver::settle(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    auto quietSince = Clock::now();
    while (Clock::now() < deadline) {
        // Reading comes first, then the check for unread bytes, then the blocked check; failing
        // any of them restarts the quiet time.
        if (pump(std::chrono::milliseconds(2)) > 0 || process_.pendingBytes() > 0 ||
            !blockedWaiting(process_.pid())) {
            quietSince = Clock::now();
        } else if (Clock::now() - quietSince >= quiet) {
            return;
        }
        if (!process_.running()) throw DriveError("the program ended while it was awaited");
    }
    throw DriveError("the program never came to rest; the screen shows:\n" + model_.text());
}

}  // namespace wex::bench
