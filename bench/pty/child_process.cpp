/*
 * Starts programs with posix_spawn and sees them to their end, either as an object that can be
 * polled and stopped or as one call that collects the output. Both ways list the child's
 * descriptors in a FileActions and hand it to spawn, which turns a failed start into an exception.
 * Once a child has been reaped, reaped_ keeps its pid from being waited for or signalled again, as
 * the kernel may give that number to another process.
 */
#include "bench/pty/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace wex::bench {

namespace {

// The pointers lead into the caller's strings, so the vector must outlive them unchanged. The null
// at the end is the terminator that argv and envp need.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// posix_spawn's file actions, released however the spawn goes.
class FileActions {
  public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    // A copy would destroy the same actions twice.
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

pid_t spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment,
            FileActions& actions) {
    // Copied because argv and envp take pointers to mutable characters, which the const parameters
    // cannot give.
    std::vector<std::string> arguments = command;
    std::vector<std::string> variables = environment;
    const std::vector<char*> argv = pointersTo(arguments);
    const std::vector<char*> envp = pointersTo(variables);
    pid_t pid = -1;
    // The error comes back as the return value, not in errno. A name without a slash is looked up
    // in PATH.
    const int error = posix_spawnp(&pid, argv[0], actions.get(), nullptr, argv.data(), envp.data());
    if (error != 0) {
        throw std::runtime_error("cannot start " + command.front() + ": " + std::strerror(error));
    }
    return pid;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command,
                           const std::vector<std::string>& environment, int descriptorThree,
                           const std::string& directory) {
    FileActions actions;
    // File actions run in the order they are added, before the program is executed, so a relative
    // program path would be resolved from this directory.
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(actions.get(), directory.c_str());
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), 2, "/dev/null", O_WRONLY, 0);
    // The duplicate does not inherit close-on-exec, so it stays open in the program even if the
    // original is closed there.
    if (descriptorThree >= 0) posix_spawn_file_actions_adddup2(actions.get(), descriptorThree, 3);
    pid_ = spawn(command, environment, actions);
}

ChildProcess::~ChildProcess() {
    stop();
}

bool ChildProcess::running() {
    if (reaped_) return false;
    // WNOHANG makes this a poll: 0 means still running, and the pid means the child has just been
    // reaped with its status stored.
    if (waitpid(pid_, &status_, WNOHANG) == pid_) reaped_ = true;
    return !reaped_;
}

// Polls every 2 ms, and checks at least once even with a zero timeout. The result is the raw wait
// status, so a program that exits with 1 gives 256.
int ChildProcess::wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        if (std::chrono::steady_clock::now() >= deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return status_;
}

void ChildProcess::stop() {
    if (!running()) return;
    kill(pid_, SIGTERM);
    // Two seconds to end by itself; after SIGKILL the blocking waitpid collects the child so that
    // no zombie is left.
    if (wait(std::chrono::milliseconds(2000)) == -1) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        reaped_ = true;
    }
}

std::string outputOf(const std::vector<std::string>& command,
                     const std::vector<std::string>& environment) {
    int out[2];
    // Close-on-exec keeps both pipe ends out of the program; its only copy of the write end is the
    // duplicate on descriptor 1.
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(actions.get(), out[1], 1);
    posix_spawn_file_actions_addopen(actions.get(), 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    try {
        pid = spawn(command, environment, actions);
    } catch (...) {
        close(out[0]);
        close(out[1]);
        throw;
    }
    // As long as this process held the write end, read would never report the end of the output.
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    int status = 0;
    // Waiting comes after reading: a child that fills the pipe blocks until someone reads, so the
    // other order could hang.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(command.front() + " failed");
    }
    return text;
}

}  // namespace wex::bench
