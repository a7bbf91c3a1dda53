#pragma once

#include <cstdint>
#include <cstring>

namespace wex {

// A float's IEEE 754 bits and back. Written out because the browser build's C++ library
// lacks std::bit_cast.
inline std::uint32_t floatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float floatFromBits(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace wex
