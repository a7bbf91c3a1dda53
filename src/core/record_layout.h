#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace wex {

// Where record n (n >= 1) starts; a number below 1 throws ConsoleError("Bad record number").
off_t recordOffset(int record);

// A float as it is stored: 4 bytes of the IEEE 754 single, little-endian.
std::string numberBytes(float value);
float numberFromBytes(std::string_view fourBytes);

// A text as it is stored: a 16-bit little-endian length, then the bytes.
// A text longer than fits in a record throws ConsoleError("Bad record length").
std::string textBytes(std::string_view text);
// The text at the start of a whole record; a length word that claims more than
// fits in the record throws ConsoleError("Bad record length").
std::string textFromRecord(std::string_view record);

}  // namespace wex
