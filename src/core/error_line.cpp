/*
 * Joins text and newline before one fwrite, as separate writes could interleave.
 */
#include "core/error_line.h"

#include <cstdio>
#include <string>

namespace wex {

void writeErrorLine(std::string_view text) {
    std::string line(text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace wex
