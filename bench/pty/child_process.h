#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace wex::bench {

// A program started with its standard streams on /dev/null (or one given descriptor as its
// fd 3); the destructor ends it if it still runs.
class ChildProcess {
  public:
    ChildProcess(const std::vector<std::string>& command,
                 const std::vector<std::string>& environment, int descriptorThree = -1,
                 const std::string& directory = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // Waits for the end, at most the timeout; the wait status, or -1 when it still runs.
    int wait(std::chrono::milliseconds timeout);
    void stop();

  private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = 0;
};

// Runs a command to its end and returns its standard output.
std::string outputOf(const std::vector<std::string>& command,
                     const std::vector<std::string>& environment);

}  // namespace wex::bench
