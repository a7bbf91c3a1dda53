#pragma once

#include <string_view>

namespace wex {

// The console's messages for failing record-file operations.
inline constexpr std::string_view kBadFileName = "Bad file name";
inline constexpr std::string_view kBadRecordNumber = "Bad record number";
inline constexpr std::string_view kBadRecordLength = "Bad record length";
inline constexpr std::string_view kPathFileAccessError = "Path/File access error";
inline constexpr std::string_view kDiskFull = "Disk full";

// The console's message for a system error number; one table serves every file operation.
std::string_view fileErrorMessage(int errorNumber);

// True for every message a failing record-file action gives, and for nothing else.
bool isFileErrorMessage(std::string_view message);

// Throws ConsoleError with the message for the error number.
[[noreturn]] void throwFileError(int errorNumber);

// Throws ConsoleError with the message.
[[noreturn]] void throwFileMessage(std::string_view message);

}  // namespace wex
