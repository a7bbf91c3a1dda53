#pragma once

#include <cstdlib>
#include <string_view>

namespace wex {

// A variable of the program's environment; one that is not set reads as empty, as the shell
// treats it.
inline std::string_view environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace wex
