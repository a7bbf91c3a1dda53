#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wex::bench {

using Clock = std::chrono::steady_clock;

// A program to start on a pseudo-terminal of its own.
struct Launch {
    std::vector<std::string> command;      // the program, then its arguments
    std::vector<std::string> environment;  // NAME=value, the whole of it
    std::filesystem::path directory;       // where it runs; empty for here
    int rows = 30;
    int columns = 80;
};

// The environment of a program on the benchmark's terminal: one UTF-8 locale, one terminal
// type, nothing else from the caller's shell.
std::vector<std::string> terminalEnvironment();

// A child process whose controlling terminal is the slave side of a new pseudo-terminal; the
// benchmark holds the master side. The destructor ends the child if it still runs.
class PtyProcess {
  public:
    explicit PtyProcess(const Launch& launch);
    ~PtyProcess();
    PtyProcess(const PtyProcess&) = delete;
    PtyProcess& operator=(const PtyProcess&) = delete;

    pid_t pid() const { return pid_; }
    int master() const { return master_; }
    // Taken just before the fork, so start-up counts from the exec on.
    Clock::time_point started() const { return started_; }

    void send(std::string_view bytes);
    void resize(int rows, int columns);
    // Appends what the child wrote, waiting at most the timeout for the first byte. Returns
    // the number of bytes read; 0 when nothing came (or the child closed the terminal).
    std::size_t readInto(std::string& out, std::chrono::microseconds timeout);
    // Bytes written by the child that the master has not read yet.
    int pendingBytes() const;
    bool running();

    // SIGTERM, then SIGKILL after the grace time; reaps the child. Returns its wait status.
    int stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));
    // Waits for the child to end by itself, at most the timeout; true when it did.
    bool waitForExit(std::chrono::milliseconds timeout);

  private:
    void reap(int status);

    pid_t pid_ = -1;
    int master_ = -1;
    bool reaped_ = false;
    int status_ = 0;
    Clock::time_point started_;
};

}  // namespace wex::bench
