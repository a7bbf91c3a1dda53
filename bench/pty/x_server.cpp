/*
 * Starts a private Xvfb and types into a window on it through xdotool. The server picks its own
 * display number and reports it through a pipe; that number becomes the DISPLAY value that
 * environment() hands to clients. A keyboard needs a running server first, and its constructor
 * waits for the window, so press() and type() have a window id to aim at.
 */
#include "bench/pty/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace wex::bench {

namespace {

constexpr int kStartTimeoutMilliseconds = 10000;

// Xvfb writes its display number to the descriptor it is given once it accepts clients.
std::string readDisplayNumber(int fd) {
    std::string number;
    char c = 0;
    pollfd in{fd, POLLIN, 0};
    // The time limit applies to each byte, not to the whole number. End of file also ends the
    // loop.
    while (poll(&in, 1, kStartTimeoutMilliseconds) > 0 && read(fd, &c, 1) == 1 && c != '\n') {
        number += c;
    }
    return number;
}

}  // namespace

XServer::XServer() {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    try {
        // The command line names descriptor 3, so the child must find the pipe's write end under
        // that number.
        server_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24",
                                     "-nolisten", "tcp"},
            std::vector<std::string>{"PATH=/usr/local/bin:/usr/bin:/bin"}, pipeFds[1]);
    } catch (...) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        throw;
    }
    // With the parent's write end closed, a server that dies early shows up as end of file instead
    // of a full timeout.
    close(pipeFds[1]);
    const std::string number = readDisplayNumber(pipeFds[0]);
    close(pipeFds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    // A reported 99 becomes ":99".
    display_ = ":" + number;
}

std::vector<std::string> XServer::environment() const {
    return {"DISPLAY=" + display_, "PATH=/usr/local/bin:/usr/bin:/bin", "HOME=/tmp", "LANG=C.UTF-8",
            "SDL_VIDEODRIVER=x11"};
}

XKeyboard::XKeyboard(const XServer& server, const std::string& windowTitle)
    : environment_(server.environment()) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (window_.empty()) {
        try {
            const std::string found =
                outputOf({"xdotool", "search", "--name", windowTitle}, environment_);
            // xdotool prints one window id per line; the first match is taken.
            window_ = found.substr(0, found.find('\n'));
        } catch (const std::runtime_error&) {
            // not shown yet
        }
        if (window_.empty()) {
            // Checked only after a failed search, so at least one search is made.
            if (std::chrono::steady_clock::now() >= deadline) {
                throw std::runtime_error("no window named " + windowTitle);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
}

void XKeyboard::press(const std::string& keyName) {
    // The key is given by its X name, such as Return, whereas type() takes literal text.
    outputOf({"xdotool", "key", "--window", window_, keyName}, environment_);
}

void XKeyboard::type(const std::string& text) {
    outputOf({"xdotool", "type", "--window", window_, text}, environment_);
}

}  // namespace wex::bench
