// The save's safe write: the new content goes to a temporary file beside the old one and is
// renamed over it, so a failure at any step leaves the old file whole. Where no temporary file
// can serve, the values go into the old file in place, as its record layout allows.
#include <fcntl.h>

#include <cerrno>
#include <optional>

#include "core/file_errors.h"
#include "core/file_system.h"
#include "core/record_file.h"
#include "core/record_layout.h"
#include "core/temporary_file.h"

namespace wex {

namespace {

constexpr std::size_t kCopyChunk = 64 * 1024;

struct ExistingFile {
    UniqueFd fd;
    struct stat info {};
};

// Opened for writing too: a file we may not write is not replaced behind its back.
std::optional<ExistingFile> openExisting(const FileSystem& files, const std::string& name) {
    const int fd =
        openRetrying(files, name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0 && errno == ENOENT) return std::nullopt;
    if (fd < 0) throwFileError(errno);
    ExistingFile existing{UniqueFd(files, fd)};
    if (files.status(fd, existing.info) != 0) throwFileError(errno);
    if (!S_ISREG(existing.info.st_mode)) throwFileMessage(kPathFileAccessError);
    return existing;
}

std::size_t numberRecordsLength(std::size_t count) {
    if (count == 0) return 0;
    return (count - 1) * RecordFile::kRecordLength + 4;
}

// The old bytes of the records' span (zero where the file is shorter), with the values in.
std::string patchedHead(const FileSystem& files, const std::optional<ExistingFile>& existing,
                        std::span<const float> values) {
    std::string head(numberRecordsLength(values.size()), '\0');
    if (existing) head = readZeroFilled(files, existing->fd.get(), 0, head.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        head.replace(i * RecordFile::kRecordLength, 4, numberBytes(values[i]));
    }
    return head;
}

void copyRest(const FileSystem& files, int from, int to, off_t offset) {
    for (;;) {
        const std::string chunk = readUpTo(files, from, offset, kCopyChunk);
        if (chunk.empty()) return;
        writeAll(files, to, offset, chunk);
        offset += static_cast<off_t>(chunk.size());
    }
}

// The new content in the temporary file: the head and the old tail copied, or for a large
// old file its bytes shared by the file system with the head written over them. False when a
// large file cannot be shared: copying it would cost as much as the file is long.
bool fillTemporary(const FileSystem& files, const std::optional<ExistingFile>& existing, int to,
                   const std::string& head) {
    if (existing && existing->info.st_size > kLargestCopiedFile) {
        if (files.share(to, existing->fd.get()) != 0) return false;
        writeAll(files, to, 0, head);
        return true;
    }
    writeAll(files, to, 0, head);
    if (existing) copyRest(files, existing->fd.get(), to, static_cast<off_t>(head.size()));
    return true;
}

void flushOrThrow(const FileSystem& files, int fd) {
    if (files.flush(fd) != 0) throwFileError(errno);
}

// A directory that cannot be synced at all (EINVAL), or that may be written but not read, so
// not opened to be synced (EACCES): the new file is in place all the same.
bool isDirectoryUnsyncable(int error) {
    return error == EINVAL || error == EACCES;
}

// An owner or group this process may not give away, or one its user namespace cannot name.
bool isOwnershipRefused(int error) {
    return error == EPERM || error == EINVAL;
}

// The old file's owner and group where the process may set them (else its group alone, one
// the user belongs to), and its permission bits always, set last as a change of owner may
// clear some.
void keepOwnerAndMode(const FileSystem& files, int fd, const struct stat& old) {
    if (files.setOwner(fd, old.st_uid, old.st_gid) != 0) {
        if (!isOwnershipRefused(errno)) throwFileError(errno);
        if (files.setOwner(fd, static_cast<uid_t>(-1), old.st_gid) != 0 &&
            !isOwnershipRefused(errno)) {
            throwFileError(errno);
        }
    }
    if (files.setPermissions(fd, old.st_mode & 07777) != 0) throwFileError(errno);
}

// The values straight into the old file, in one write of the records' span: a killed process
// leaves the file before or after that write, but a machine that stops in the middle of it
// may leave part of it on the disk.
void writeInPlace(const FileSystem& files, ExistingFile& existing, const std::string& head) {
    writeAll(files, existing.fd.get(), 0, head);
    flushOrThrow(files, existing.fd.get());
    existing.fd.closeChecked();
}

}  // namespace

void replaceNumberRecords(std::string_view name, std::span<const float> values,
                          const FileSystem& files) {
    const std::string fileName = hostFileName(name);
    std::optional<ExistingFile> existing = openExisting(files, fileName);
    removeStaleTemporaries(files, fileName);
    const std::string head = patchedHead(files, existing, values);

    std::optional<TemporaryFile> temporary = TemporaryFile::create(files, fileName);
    if (!temporary && !existing) throwFileError(errno);
    if (!temporary || !fillTemporary(files, existing, temporary->fd(), head)) {
        temporary.reset();
        writeInPlace(files, *existing, head);
        return;
    }
    if (existing) keepOwnerAndMode(files, temporary->fd(), existing->info);
    flushOrThrow(files, temporary->fd());
    temporary->renameOver(fileName);
    if (files.flushDirectory() != 0 && !isDirectoryUnsyncable(errno)) throwFileError(errno);
}

void replaceNumberRecords(std::string_view name, std::span<const float> values) {
    replaceNumberRecords(name, values, systemFiles());
}

}  // namespace wex
