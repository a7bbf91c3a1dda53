/*
 * Reads the steady clock as MonoTime and the real-time clock as a local time of day down to
 * hundredths.
 */
#include "frontend_support/posix/system_time.h"

#include <ctime>

namespace wex {

MonoTime steadyNow() {
    return std::chrono::duration_cast<MonoTime>(
        std::chrono::steady_clock::now().time_since_epoch());
}

WallClock localWallClock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // Nanoseconds become hundredths by whole division: 987,654,321 gives 98, so the field stays
    // within 0 to 99.
    return WallClock{local.tm_hour, local.tm_min, local.tm_sec,
                     static_cast<int>(now.tv_nsec / 10'000'000)};
}

}  // namespace wex
