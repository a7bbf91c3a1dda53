#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "bench/pty/pty_process.h"
#include "bench/pty/terminal_model.h"

namespace wex::bench {

// Thrown when the program does not show what a step waits for.
class DriveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A program on a pseudo-terminal with a terminal emulator reading everything it writes: the
// benchmark types keys and waits for the screen, as a player would.
class TerminalDriver {
  public:
    explicit TerminalDriver(const Launch& launch);

    PtyProcess& process() { return process_; }
    const TerminalModel& screen() const { return model_; }
    std::size_t bytesReceived() const { return transcript_.size(); }
    // Every byte the program wrote, in order.
    const std::string& transcript() const { return transcript_; }

    void send(std::string_view keys) { process_.send(keys); }
    // Changes the terminal's size, as a window resize does: the program gets SIGWINCH.
    void resize(int rows, int columns);
    // Reads what arrives within the timeout into the emulator; the number of bytes.
    std::size_t pump(std::chrono::microseconds timeout);
    // Pumps until the screen shows the text; throws DriveError after the timeout.
    void waitForText(std::string_view text,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Pumps until the program is blocked waiting for input with all it wrote read, and
    // nothing arrived for the quiet time.
    void settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(30),
                std::chrono::milliseconds timeout = std::chrono::seconds(10));

  private:
    PtyProcess process_;
    TerminalModel model_;
    std::string transcript_;
};

}  // namespace wex::bench
