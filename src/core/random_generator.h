#pragma once

#include <cstdint>

namespace wex {

// A 24-bit linear congruential generator: state := (state * a + c) mod 2^24.
// a - 1 is a multiple of 4 and c is odd, so every state comes round once per 2^24 draws.
class RandomGenerator {
  public:
    static constexpr std::uint32_t kModulus = 1u << 24;
    static constexpr std::uint32_t kMultiplier = 0x2F5F05;
    static constexpr std::uint32_t kIncrement = 0x9B3D2F;
    static constexpr std::uint32_t kLargestSeed = kModulus - 1;  // every seed is a state

    void seed(std::uint32_t state) { state_ = state % kModulus; }
    std::uint32_t state() const { return state_; }

    // The next value r, a multiple of 2^-24 with 0 <= r < 1.
    float nextFraction() {
        state_ = static_cast<std::uint32_t>(
            (static_cast<std::uint64_t>(state_) * kMultiplier + kIncrement) % kModulus);
        return static_cast<float>(state_) / static_cast<float>(kModulus);
    }

  private:
    std::uint32_t state_ = 0;
};

}  // namespace wex
