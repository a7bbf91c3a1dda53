#pragma once

#include "core/front_end.h"

namespace wex {

// The machine's monotonic clock and its local time of day, for the front ends that run on it.
MonoTime steadyNow();
WallClock localWallClock();

}  // namespace wex
