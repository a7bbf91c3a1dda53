// The save's safe write: the new content goes to a temporary file beside the old
// one and is renamed over it, so a failure at any step leaves the old file whole.
#include <fcntl.h>

#include <array>
#include <cerrno>
#include <climits>
#include <optional>
#include <random>

#include "core/file_errors.h"
#include "core/file_system.h"
#include "core/record_file.h"
#include "core/record_layout.h"

namespace wex {

namespace {

constexpr mode_t kNewFileMode = 0666;
constexpr std::size_t kCopyChunk = 64 * 1024;
constexpr int kTemporaryNameTries = 100;
constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr std::string_view kNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomPart = 6;

struct ExistingFile {
    UniqueFd fd;
    mode_t permissions = 0;
};

// Opened for writing too: a file we may not write is not replaced behind its back.
std::optional<ExistingFile> openExisting(const FileSystem& files, const std::string& name) {
    const int fd =
        openRetrying(files, name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0 && errno == ENOENT) return std::nullopt;
    if (fd < 0) throwFileError(errno);
    ExistingFile existing{UniqueFd(files, fd)};
    struct stat info {};
    if (files.status(fd, info) != 0) throwFileError(errno);
    if (!S_ISREG(info.st_mode)) throwFileMessage(kPathFileAccessError);
    existing.permissions = info.st_mode & 07777;
    return existing;
}

// ".<name>.tmp-XXXXXX": hidden, and never ending the way a save name does.
std::string temporaryName(std::string_view name, std::mt19937& random) {
    const std::size_t room = NAME_MAX - 1 - kTemporaryMarker.size() - kRandomPart;
    std::string temporary = "." + std::string(name.substr(0, room)) + std::string(kTemporaryMarker);
    std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
    for (std::size_t i = 0; i < kRandomPart; ++i)
        temporary.push_back(kNameCharacters[pick(random)]);
    return temporary;
}

// A temporary file that is removed again unless it was renamed into place.
class TemporaryFile {
  public:
    TemporaryFile(const FileSystem& files, std::string_view besideName) : files_(files) {
        std::random_device seed;
        std::mt19937 random(seed());
        for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
            std::string candidate = temporaryName(besideName, random);
            const int fd =
                openRetrying(files, candidate.c_str(),
                             O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
            if (fd >= 0) {
                fd_ = UniqueFd(files, fd);
                name_ = std::move(candidate);
                return;
            }
            if (errno != EEXIST) throwFileError(errno);
        }
        throwFileError(EEXIST);
    }
    ~TemporaryFile() {
        fd_.reset();
        if (!name_.empty()) files_.remove(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_.get(); }
    void closeChecked() { fd_.closeChecked(); }

    void renameTo(const std::string& name) {
        if (files_.rename(name_.c_str(), name.c_str()) != 0) throwFileError(errno);
        name_.clear();
    }

  private:
    const FileSystem& files_;
    UniqueFd fd_;
    std::string name_;
};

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

void flushOrThrow(const FileSystem& files, int fd) {
    if (files.flush(fd) != 0) throwFileError(errno);
}

}  // namespace

void replaceNumberRecords(std::string_view name, std::span<const float> values,
                          const FileSystem& files) {
    const std::string fileName = hostFileName(name);
    const std::optional<ExistingFile> existing = openExisting(files, fileName);

    TemporaryFile temporary(files, fileName);
    const std::string head = patchedHead(files, existing, values);
    writeAll(files, temporary.fd(), 0, head);
    if (existing) {
        copyRest(files, existing->fd.get(), temporary.fd(), static_cast<off_t>(head.size()));
        if (files.setPermissions(temporary.fd(), existing->permissions) != 0) {
            throwFileError(errno);
        }
    }
    flushOrThrow(files, temporary.fd());
    temporary.closeChecked();
    temporary.renameTo(fileName);
    // The new file is in place; a directory that cannot be synced at all (EINVAL) is no fault.
    if (files.flushDirectory() != 0 && errno != EINVAL) throwFileError(errno);
}

void replaceNumberRecords(std::string_view name, std::span<const float> values) {
    replaceNumberRecords(name, values, systemFiles());
}

}  // namespace wex
