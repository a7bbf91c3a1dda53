/*
 * Turns a wall-clock reading into seconds since midnight, then folds that float's bits into a
 * starting state for the random generator.
 */
#include "core/clock_seed.h"

#include "core/float_bits.h"
#include "core/random_generator.h"

namespace wex {

float secondsSinceMidnight(const WallClock& clock) {
    return static_cast<float>(clock.hours * 3600 + clock.minutes * 60 + clock.seconds) +
           static_cast<float>(clock.hundredths) / 100.0f;
}

std::uint32_t clockSeed(float seconds) {
    const auto bits = floatBits(seconds);
    // The remainder keeps the state below kModulus.
    return (bits ^ (bits >> 8) ^ (bits >> 24)) % RandomGenerator::kModulus;
}

}  // namespace wex
