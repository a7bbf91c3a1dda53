#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>

namespace wex::bench {

// Processor time the process has used, all its threads, in nanoseconds (the scheduler's own
// count, not the 10 ms ticks of /proc/PID/stat).
std::uint64_t processorNanoseconds(pid_t pid);

// Minor page faults so far: in a virtual machine each costs microseconds.
long minorFaults(pid_t pid);

// Peak resident memory (VmHWM), in KiB; nothing once the process is gone.
std::optional<long> peakResidentKiB(pid_t pid);

// True while the process's main thread sleeps in a call that waits for input or for time
// (read, poll, select and their kin): the program is waiting, not working.
bool blockedWaiting(pid_t pid);

// Waits until the process has been blocked waiting, and using no processor time, for the
// quiet time; false when the timeout passed first.
bool waitUntilIdle(pid_t pid, std::chrono::milliseconds quiet, std::chrono::milliseconds timeout);

}  // namespace wex::bench
