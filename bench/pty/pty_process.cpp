/*
 * Starts a program on a new pseudo-terminal and moves bytes through the master side. The
 * constructor returns only after the exec has succeeded, and it makes the master non-blocking,
 * which the read and write loops depend on. The child's wait status is collected once, through
 * reap(), and reaped_ then keeps later calls away from the pid. Ending the child goes through
 * stop(), which drains the terminal while it waits.
 */
#include "bench/pty/pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace wex::bench {

namespace {

// The pointers lead into the strings' own buffers, so the vector passed in must outlive them
// unchanged. The closing null is the end mark execve needs.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::runtime_error systemError(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

std::vector<std::string> terminalEnvironment() {
    return {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
            "PATH=/usr/local/bin:/usr/bin:/bin", "HOME=/tmp"};
}

PtyProcess::PtyProcess(const Launch& launch) {
    // Copies and pointer arrays are made before the fork, so the child has nothing left to
    // allocate between fork and exec.
    std::vector<std::string> command = launch.command;
    std::vector<std::string> environment = launch.environment;
    const std::vector<char*> argv = pointersTo(command);
    const std::vector<char*> envp = pointersTo(environment);
    const std::string directory = launch.directory.string();

    // The child reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) throw systemError("pipe");
    winsize size{};
    size.ws_row = static_cast<unsigned short>(launch.rows);
    size.ws_col = static_cast<unsigned short>(launch.columns);
    started_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) {
        close(report[0]);
        close(report[1]);
        throw systemError("forkpty");
    }
    if (pid_ == 0) {
        close(report[0]);
        if (directory.empty() || chdir(directory.c_str()) == 0)
            execve(argv[0], argv.data(), envp.data());
        // Saved at once, because the write below may change errno.
        const int error = errno;
        [[maybe_unused]] const auto written = write(report[1], &error, sizeof error);
        // _exit skips the exit handlers and stream buffers inherited from the benchmark, which
        // would otherwise run or be flushed twice.
        _exit(127);
    }
    // The parent's copy of the write end has to go first: the read below sees end of file only
    // when no writer is left. It then gets 0 bytes after a successful exec, or one whole int after
    // a failure.
    close(report[1]);
    int error = 0;
    const auto got = read(report[0], &error, sizeof error);
    close(report[0]);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    if (got == static_cast<ssize_t>(sizeof error)) {
        // The destructor does not run for a constructor that throws, so the child is reaped here.
        // That may change errno, hence the child's value is put back for the message.
        stop();
        errno = error;
        throw systemError("cannot start " + launch.command.front());
    }
}

PtyProcess::~PtyProcess() {
    // The master stays open until the child has ended, since stop() still reads from it.
    if (!reaped_) stop(std::chrono::milliseconds(500));
    if (master_ >= 0) close(master_);
}

void PtyProcess::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(master_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            // The terminal's input queue is full: wait up to 100 ms for room, then try again.
            // There is no overall limit on the tries.
            if (errno == EAGAIN) {
                pollfd out{master_, POLLOUT, 0};
                poll(&out, 1, 100);
                continue;
            }
            throw systemError("write to the terminal");
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void PtyProcess::resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    if (ioctl(master_, TIOCSWINSZ, &size) != 0) throw systemError("resize the terminal");
}

std::size_t PtyProcess::readInto(std::string& out, std::chrono::microseconds timeout) {
    pollfd in{master_, POLLIN, 0};
    // Splits microseconds into seconds and nanoseconds: 2,500,000 becomes 2 s and 500,000,000 ns.
    const timespec wait{static_cast<time_t>(timeout.count() / 1'000'000),
                        static_cast<long>(timeout.count() % 1'000'000) * 1000};
    if (ppoll(&in, 1, &wait, nullptr) <= 0 || !(in.revents & POLLIN)) return 0;
    std::size_t total = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(master_, buffer, sizeof buffer);
        if (got <= 0) break;  // EAGAIN once drained, EIO once the child closed its side
        out.append(buffer, static_cast<std::size_t>(got));
        total += static_cast<std::size_t>(got);
    }
    return total;
}

int PtyProcess::pendingBytes() const {
    int pending = 0;
    if (ioctl(master_, FIONREAD, &pending) != 0) return 0;
    return pending;
}

void PtyProcess::reap(int status) {
    reaped_ = true;
    status_ = status;
}

bool PtyProcess::running() {
    if (reaped_) return false;
    int status = 0;
    // WNOHANG makes this a check without waiting. A child found ended is reaped here, so its pid
    // may be reused from now on.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reap(status);
        return false;
    }
    return true;
}

bool PtyProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    std::string ignored;
    while (running()) {
        if (Clock::now() >= deadline) return false;
        // Keep draining the terminal, so a child writing its last screen never blocks.
        readInto(ignored, std::chrono::milliseconds(5));
        ignored.clear();
    }
    return true;
}

int PtyProcess::stop(std::chrono::milliseconds grace) {
    if (running()) {
        kill(pid_, SIGTERM);
        if (!waitForExit(grace)) {
            kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
            reap(status);
        }
    }
    // This is the raw wait status, not the exit code: a child that left with _exit(127) gives
    // 32512, which is 127 * 256.
    return status_;
}

}  // namespace wex::bench
