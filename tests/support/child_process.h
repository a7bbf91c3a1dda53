#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "core/program_end.h"

namespace wex::test_support {

struct ChildEnd {
    std::string report;  // what the child found wrong, empty when nothing
    std::string how;     // "exit N" or "signal N"
};

// Runs body in a child process, for what may change signal handling or die of a signal. The
// body writes what it finds wrong into its report; a ProgramEnd it throws becomes the child's
// exit status, so "exit 143" says the program ended through ProgramEnd, "signal 15" that a
// signal killed it.
inline ChildEnd runInChild(const std::function<void(std::string& report)>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {"no pipe", ""};
    const pid_t child = fork();
    if (child < 0) return {"no fork", ""};
    if (child == 0) {
        close(fds[0]);
        std::string report;
        int status = 0;
        try {
            body(report);
        } catch (const ProgramEnd& end) {
            status = end.status;
        } catch (...) {
            report += "the body threw; ";
            status = 99;
        }
        for (std::size_t sent = 0; sent < report.size();) {
            const ssize_t n = write(fds[1], report.data() + sent, report.size() - sent);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        _exit(status);
    }
    close(fds[1]);
    ChildEnd end;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        end.report.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) end.how = "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) end.how = "signal " + std::to_string(WTERMSIG(status));
    return end;
}

}  // namespace wex::test_support
