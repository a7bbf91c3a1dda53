/*
 * Opens a file of numbered records under a checked name and moves single values in and out of it.
 * The constructor respells the name for the host, tries the access modes in turn and accepts
 * nothing but a regular file; the descriptor it keeps then serves the reads and writes until the
 * destructor closes it. Each of those turns the record number into an offset first, so a bad
 * number throws before the file is touched, and leaves the conversion between values and bytes to
 * the layout functions.
 */
#include "core/record_file.h"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <climits>

#include "core/cp437.h"
#include "core/file_errors.h"
#include "core/file_system.h"
#include "core/record_layout.h"

namespace wex {

namespace {

// Never through a symbolic link; never blocking on something that is not a plain file.
constexpr int kOpenFlags = O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
constexpr mode_t kNewFileMode = 0666;

// Read-write first, then write-only, then read-only, as far as the system allows.
constexpr std::array kAccessModes{O_RDWR, O_WRONLY, O_RDONLY};

// Errors that deny one access mode while a narrower one may still be granted; any other error ends
// the search.
bool isRefusal(int error) {
    return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY;
}

bool isControlByte(char c) {
    // Where char is signed, bytes from 128 up would compare below 32 without the cast, and
    // accented letters would be refused.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 32 || byte == 127;
}

bool holdsPathOrControl(std::string_view name) {
    for (char c : name) {
        if (c == '/' || c == '\\' || isControlByte(c)) return true;
    }
    return false;
}

UniqueFd openRecordFileDescriptor(const FileSystem& files, const std::string& name) {
    int firstError = 0;
    for (int access : kAccessModes) {
        const int fd = openRetrying(files, name.c_str(), access | kOpenFlags, kNewFileMode);
        if (fd >= 0) return UniqueFd(files, fd);
        // A file refused in all three modes is reported with the error of the read-write attempt.
        if (firstError == 0) firstError = errno;
        if (!isRefusal(errno)) break;
    }
    throwFileError(firstError);
}

// Asks the open descriptor, not the name, so the file examined is the one that will be used.
void requirePlainFile(const FileSystem& files, int fd) {
    struct stat info {};
    if (files.status(fd, info) != 0) throwFileError(errno);
    if (!S_ISREG(info.st_mode)) throwFileMessage(kPathFileAccessError);
}

}  // namespace

void checkFileName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > NAME_MAX ||
        holdsPathOrControl(name)) {
        throwFileMessage(kBadFileName);
    }
}

std::string hostFileName(std::string_view name) {
    checkFileName(name);
    std::string spelling = cp437ToUtf8(name);
    // A byte above 127 takes two or three bytes in UTF-8: 200 accented letters pass the first
    // check but make 400 bytes here.
    if (spelling.size() > NAME_MAX) throwFileMessage(kBadFileName);
    return spelling;
}

RecordFile::RecordFile(std::string_view name) : name_(name) {
    UniqueFd fd = openRecordFileDescriptor(systemFiles(), hostFileName(name_));
    requirePlainFile(systemFiles(), fd.get());
    // Released last: if the check above throws, the destructor does not run, and the UniqueFd
    // closes the file instead.
    fd_ = fd.release();
}

RecordFile::~RecordFile() {
    UniqueFd(systemFiles(), fd_).reset();
}

float RecordFile::readNumber(int record) const {
    const off_t offset = recordOffset(record);
    return numberFromBytes(readZeroFilled(systemFiles(), fd_, offset, 4));
}

std::string RecordFile::readText(int record) const {
    const off_t offset = recordOffset(record);
    return textFromRecord(readZeroFilled(systemFiles(), fd_, offset, kRecordLength));
}

void RecordFile::write(int record, float value) {
    const off_t offset = recordOffset(record);
    writeAll(systemFiles(), fd_, offset, numberBytes(value));
}

void RecordFile::write(int record, std::string_view text) {
    const off_t offset = recordOffset(record);
    // A shorter text leaves the tail of a longer one in the record; the length word keeps it from
    // being read.
    writeAll(systemFiles(), fd_, offset, textBytes(text));
}

}  // namespace wex
