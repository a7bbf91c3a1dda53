/*
 * Maps system error numbers to the console's messages and throws them as ConsoleError. One table
 * is searched both ways: by number to find a message, and by text to tell whether a message
 * belongs to a file operation, so an entry added to it is known to both. A number missing from the
 * table gets the general access error.
 */
#include "core/file_errors.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <utility>

#include "core/program_end.h"

namespace wex {

namespace {

struct ErrorMessage {
    int errorNumber;
    std::string_view message;
};

// The array's size is deduced, so the entries under #ifdef can drop out where the platform lacks
// the number. Several numbers may share one text, but the lookup stops at the first entry for a
// number.
constexpr std::array kErrorMessages{
    ErrorMessage{ENOENT, "Path not found"},
    ErrorMessage{ENOTDIR, "Path not found"},
    ErrorMessage{EACCES, "Permission denied"},
    ErrorMessage{EPERM, "Permission denied"},
    ErrorMessage{EROFS, "Permission denied"},
    ErrorMessage{ETXTBSY, "Permission denied"},
    // Our descriptors are always valid, so EBADF means the open mode refuses the access.
    ErrorMessage{EBADF, "Permission denied"},
    ErrorMessage{EMFILE, "Too many files"},
    ErrorMessage{ENFILE, "Too many files"},
    ErrorMessage{ENOSPC, kDiskFull},
    ErrorMessage{EDQUOT, kDiskFull},
    ErrorMessage{EFBIG, kDiskFull},
    ErrorMessage{EIO, "Device I/O error"},
#ifdef ENOMEDIUM
    ErrorMessage{ENOMEDIUM, "Disk not ready"},
#endif
#ifdef EMEDIUMTYPE
    ErrorMessage{EMEDIUMTYPE, "Disk-media error"},
#endif
    ErrorMessage{ENAMETOOLONG, kBadFileName},
    ErrorMessage{EILSEQ, kBadFileName},
    // A symbolic link under the name is refused, never followed.
    ErrorMessage{ELOOP, kPathFileAccessError},
    ErrorMessage{EISDIR, kPathFileAccessError},
};

}  // namespace

std::string_view fileErrorMessage(int errorNumber) {
    for (const auto& entry : kErrorMessages) {
        if (entry.errorNumber == errorNumber) return entry.message;
    }
    return kPathFileAccessError;
}

bool isFileErrorMessage(std::string_view message) {
    // No error number leads to these two, so the table search below would miss them.
    if (message == kBadRecordNumber || message == kBadRecordLength) return true;
    if (message == kPathFileAccessError) return true;  // the message for any other error
    return std::any_of(kErrorMessages.begin(), kErrorMessages.end(),
                       [&](const ErrorMessage& entry) { return entry.message == message; });
}

void throwFileError(int errorNumber) {
    throwFileMessage(fileErrorMessage(errorNumber));
}

void throwFileMessage(std::string_view message) {
    throw ConsoleError(std::string(message));
}

}  // namespace wex
