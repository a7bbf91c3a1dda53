#pragma once

#include <cstdint>

#include "core/front_end.h"

namespace wex {

// The time of day as the console reads it: seconds since midnight with hundredths.
float secondsSinceMidnight(const WallClock& clock);

// The random generator's first state for a time of day. Every bit of the clock value
// reaches the state, so runs a hundredth apart differ.
std::uint32_t clockSeed(float seconds);

}  // namespace wex
