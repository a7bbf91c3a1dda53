/*
 * Runs a program as a child process between two pipes and collects its output and exit status. A
 * second child writes the input while the parent reads, and the parent waits for the program only
 * after its output has ended.
 */
#include "transcript/run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>

namespace wex::testing {

namespace {

// A descriptor of -1 counts as closed, so closing twice is harmless and the destructor closes only
// what is left.
struct Pipe {
    int readEnd = -1;
    int writeEnd = -1;
    Pipe() {
        int fds[2];
        if (pipe(fds) == 0) {
            readEnd = fds[0];
            writeEnd = fds[1];
        }
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    void closeRead() {
        if (readEnd >= 0) close(readEnd);
        readEnd = -1;
    }
    void closeWrite() {
        if (writeEnd >= 0) close(writeEnd);
        writeEnd = -1;
    }
};

[[noreturn]] void becomeProgram(const std::string& program, Pipe& input, Pipe& output) {
    dup2(input.readEnd, STDIN_FILENO);
    dup2(output.writeEnd, STDOUT_FILENO);
    // Once duplicated, the originals must go: a write end kept here would stop the program from
    // ever seeing the end of its input.
    input.closeRead();
    input.closeWrite();
    output.closeRead();
    output.closeWrite();
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

// Writes from a child of its own, so a program that stops reading cannot block the reader.
void feed(const std::string& input, Pipe& pipe) {
    if (fork() != 0) return;
    // With its own read end open, a write would block instead of failing once the program is gone.
    pipe.closeRead();
    std::size_t written = 0;
    while (written < input.size()) {
        const ssize_t n = write(pipe.writeEnd, input.data() + written, input.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    _exit(0);
}

}  // namespace

ProgramRun runWithInput(const std::string& program, const std::string& input) {
    Pipe toProgram;
    Pipe fromProgram;
    const pid_t child = fork();
    if (child == 0) becomeProgram(program, toProgram, fromProgram);
    // Set after the program's fork, since an ignored signal stays ignored across exec; the feeder
    // inherits it and gets a write error instead.
    signal(SIGPIPE, SIG_IGN);
    feed(input, toProgram);
    toProgram.closeRead();
    toProgram.closeWrite();
    fromProgram.closeWrite();

    ProgramRun run;
    std::array<char, 4096> buffer;
    for (ssize_t n; (n = read(fromProgram.readEnd, buffer.data(), buffer.size())) > 0;) {
        run.output.append(buffer.data(), static_cast<std::size_t>(n));
    }
    int status = 0;
    waitpid(child, &status, 0);
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.status = 128 + WTERMSIG(status);
    return run;
}

}  // namespace wex::testing
