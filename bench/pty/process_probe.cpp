/*
 * Reads a process's counters and state from its directory under /proc, without touching the
 * process itself. waitUntilIdle joins two of these probes: the summed thread time shows whether
 * work was done, and the current system call shows whether the main thread sleeps in a wait. Each
 * call opens the files anew and nothing is kept between calls.
 */
#include "bench/pty/process_probe.h"

#include <sys/syscall.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace wex::bench {

namespace {

std::filesystem::path procPath(pid_t pid) {
    return std::filesystem::path("/proc") / std::to_string(pid);
}

bool isWaitingCall(long number) {
    constexpr std::array<long, 10> kWaits = {
        SYS_read,       SYS_poll,        SYS_select,       SYS_pselect6,        SYS_ppoll,
        SYS_epoll_wait, SYS_epoll_pwait, SYS_epoll_pwait2, SYS_clock_nanosleep, SYS_nanosleep};
    for (const long wait : kWaits) {
        if (number == wait) return true;
    }
    return false;
}

}  // namespace

std::uint64_t processorNanoseconds(pid_t pid) {
    // The first number in a thread's schedstat is its time on a processor. Only threads present
    // now are summed, so the total can drop when one ends. A process that is gone gives 0.
    std::uint64_t total = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(procPath(pid) / "task", error)) {
        std::ifstream in(task.path() / "schedstat");
        std::uint64_t ran = 0;
        if (in >> ran) total += ran;
    }
    return total;
}

long minorFaults(pid_t pid) {
    std::ifstream in(procPath(pid) / "stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name in parentheses may hold blanks; the fields after it do not.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    // Counting starts at 3, the state letter right after the name, so the eighth field read is
    // number 10, the minor faults.
    for (int i = 3; i <= 10 && fields >> field; ++i) {
        if (i == 10) return std::stol(field);
    }
    return 0;
}

std::optional<long> peakResidentKiB(pid_t pid) {
    std::ifstream in(procPath(pid) / "status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return std::nullopt;
}

bool blockedWaiting(pid_t pid) {
    std::ifstream in(procPath(pid) / "syscall");
    std::string first;
    // The file holds a call number only while the thread is blocked; an unreadable file counts as
    // not waiting.
    if (!(in >> first) || first == "running") return false;
    try {
        return isWaitingCall(std::stol(first));
    } catch (const std::exception&) {
        return false;
    }
}

bool waitUntilIdle(pid_t pid, std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    auto quietSince = Clock::now();
    std::uint64_t used = processorNanoseconds(pid);
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const std::uint64_t now = processorNanoseconds(pid);
        // Either sign of work restarts the quiet time, so the two conditions must hold together at
        // every sample, 2 ms apart.
        if (now != used || !blockedWaiting(pid)) {
            used = now;
            quietSince = Clock::now();
        } else if (Clock::now() - quietSince >= quiet) {
            return true;
        }
    }
    return false;
}

}  // namespace wex::bench
