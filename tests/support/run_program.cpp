/*
 * Runs a program as a child with pipes for its three standard streams and collects what it writes
 * and how it ended. A second child feeds the input while this process reads both outputs, and the
 * program is waited for only after the reading, so a full pipe cannot leave the two sides blocked
 * on each other.
 */
#include "support/run_program.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>

namespace wex::test_support {

namespace {

// An end is -1 once closed or when pipe failed, so closing again does nothing. Hand it on by
// reference: a copy would close the same descriptors a second time.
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

[[noreturn]] void becomeProgram(const std::string& program,
                                const std::vector<std::string>& arguments, Pipe& input,
                                Pipe& output, Pipe& errors) {
    dup2(input.readEnd, STDIN_FILENO);
    dup2(output.writeEnd, STDOUT_FILENO);
    dup2(errors.writeEnd, STDERR_FILENO);
    // The program must not keep the write end of its own input, or it would never see the end of
    // that input.
    for (Pipe* pipe : {&input, &output, &errors}) {
        pipe->closeRead();
        pipe->closeWrite();
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

// Reads both pipes until both are closed, so a program that fills one cannot block.
void readBoth(int outputFd, int errorFd, ProgramRun& run) {
    std::array<pollfd, 2> fds{{{outputFd, POLLIN, 0}, {errorFd, POLLIN, 0}}};
    std::array<std::string*, 2> into{&run.output, &run.errors};
    std::array<char, 4096> buffer;
    int open = 2;
    while (open > 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) continue;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = read(fds[i].fd, buffer.data(), buffer.size());
            if (n > 0) {
                into[i]->append(buffer.data(), static_cast<std::size_t>(n));
            } else {
                // poll skips negative descriptors, so a finished pipe is not reported again.
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

// Writes from a child of its own, so a program that stops reading cannot block the reader.
void feed(const std::string& input, Pipe& pipe) {
    if (fork() != 0) return;
    // Otherwise the feeder would itself count as a reader, and its write could block forever once
    // the program had gone.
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

ProgramRun runWithInput(const std::string& program, const std::string& input,
                        const std::vector<std::string>& arguments) {
    Pipe toProgram;
    Pipe fromProgram;
    Pipe errorsFromProgram;
    const pid_t child = fork();
    if (child == 0) becomeProgram(program, arguments, toProgram, fromProgram, errorsFromProgram);
    // Set before feed forks, so the feeder inherits it: writing to a closed input then fails and
    // ends its loop.
    signal(SIGPIPE, SIG_IGN);
    feed(input, toProgram);
    toProgram.closeRead();
    toProgram.closeWrite();
    // A write end left open here would keep readBoth from ever seeing the end of the output.
    fromProgram.closeWrite();
    errorsFromProgram.closeWrite();

    ProgramRun run;
    readBoth(fromProgram.readEnd, errorsFromProgram.readEnd, run);
    int status = 0;
    waitpid(child, &status, 0);
    // Collects other finished children, such as the feeder, without waiting for one still running.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.status = 128 + WTERMSIG(status);
    return run;
}

}  // namespace wex::test_support
