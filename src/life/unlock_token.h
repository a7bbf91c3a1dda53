#pragma once

#include <string_view>

namespace wex {

// Written into the unlock file at the 100th birthday and checked by the cheat at
// start-up. Game content, not a secret: 15 bytes, each above 127.
inline constexpr std::string_view kUnlockToken =
    "\xB0\xB1\xB2\xDB\xDC\xDD\xDE\xDF\xFE\xF9\xFA\xFB\xFC\xFD\xA8";
inline constexpr std::string_view kUnlockFileName = "PLUMTOAST.DAT";

}  // namespace wex
