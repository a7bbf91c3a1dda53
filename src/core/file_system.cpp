/*
 * Carries out the file calls and builds sturdier steps on top of them. The FileSystem methods hand
 * over to the system and report failure by their result and errno. The helpers take a FileSystem,
 * so a derived class can stand in for any call; they repeat interrupted calls, continue partial
 * transfers and throw the console's message when a transfer fails, while a failed opening is
 * reported by the result. UniqueFd remembers which FileSystem must close its descriptor, so that
 * object has to outlive it.
 */
#include "core/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>
#if __has_include(<linux/fs.h>)
#include <linux/fs.h>
#endif

#include <cerrno>
#include <cstdio>
#include <string>

#include "core/file_errors.h"

namespace wex {

int FileSystem::open(const char* name, int flags, mode_t mode) const {
    return ::open(name, flags, mode);
}

ssize_t FileSystem::readAt(int fd, void* bytes, std::size_t count, off_t offset) const {
    return ::pread(fd, bytes, count, offset);
}

ssize_t FileSystem::writeAt(int fd, const void* bytes, std::size_t count, off_t offset) const {
    return ::pwrite(fd, bytes, count, offset);
}

int FileSystem::status(int fd, struct stat& info) const {
    return ::fstat(fd, &info);
}

int FileSystem::setPermissions(int fd, mode_t mode) const {
    return ::fchmod(fd, mode);
}

int FileSystem::flush(int fd) const {
    return ::fsync(fd);
}

int FileSystem::close(int fd) const {
    return ::close(fd);
}

int FileSystem::rename(const char* from, const char* to) const {
    return std::rename(from, to);
}

int FileSystem::remove(const char* name) const {
    return ::unlink(name);
}

int FileSystem::flushDirectory() const {
    const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int result = ::fsync(fd);
    // The close below may change errno, so the sync's error is kept and put back for the caller.
    const int error = errno;
    ::close(fd);
    errno = error;
    return result;
}

int FileSystem::link(int fd, const char* name) const {
    const std::string opened = "/proc/self/fd/" + std::to_string(fd);
    // The /proc entry is itself a symbolic link to the open file; AT_SYMLINK_FOLLOW makes the new
    // name refer to the file and not to that link.
    if (::linkat(AT_FDCWD, opened.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0) return 0;
    // Only ENOENT leads to the second way; any other error, such as EEXIST for a name already
    // taken, goes back to the caller.
    if (errno != ENOENT) return -1;
    // Without /proc the descriptor itself is linked, which some kernels allow only to root.
    return ::linkat(fd, "", AT_FDCWD, name, AT_EMPTY_PATH);
}

int FileSystem::setOwner(int fd, uid_t owner, gid_t group) const {
    return ::fchown(fd, owner, group);
}

int FileSystem::lock(int fd, int operation) const {
    return ::flock(fd, operation);
}

int FileSystem::share(int to, int from) const {
#ifdef FICLONE
    return ::ioctl(to, FICLONE, from);
#else
    (void)to;
    (void)from;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// Appends to the vector without clearing it, in whatever order the directory gives the names.
int FileSystem::listNames(std::vector<std::string>& names) const {
    DIR* directory = ::opendir(".");
    if (directory == nullptr) return -1;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(directory);
    return 0;
}

const FileSystem& systemFiles() {
    static const FileSystem system;
    return system;
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        // The old descriptor must be closed before files_ changes, since it belongs to the old
        // FileSystem. Without the self-check, a self-move would close the descriptor it should
        // keep.
        reset();
        files_ = other.files_;
        fd_ = other.release();
    }
    return *this;
}

int UniqueFd::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void UniqueFd::reset() {
    if (fd_ >= 0) files_->close(fd_);
    fd_ = -1;
}

void UniqueFd::closeChecked() {
    // Ownership is given up before the close, so the destructor does not close the number again
    // when this throws.
    const int fd = release();
    if (fd >= 0 && files_->close(fd) != 0 && errno != EINTR) throwFileError(errno);
}

int openRetrying(const FileSystem& files, const char* name, int flags, mode_t mode) {
    int fd;
    do {
        fd = files.open(name, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

UniqueFd openPlainFileToRead(const FileSystem& files, const char* name) {
    // Without O_NONBLOCK, opening a pipe that has no writer would wait here, before the type check
    // below could turn it away.
    const int fd = openRetrying(files, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) return {};
    UniqueFd file(files, fd);
    struct stat info {};
    // Returning an empty UniqueFd lets the destructor of file close the descriptor.
    if (files.status(fd, info) != 0 || !S_ISREG(info.st_mode)) return {};
    return file;
}

std::string readUpTo(const FileSystem& files, int fd, off_t offset, std::size_t count) {
    std::string bytes(count, '\0');
    std::size_t done = 0;
    // A read may give less than asked without being at the end: if 100 of 128 bytes arrive, the
    // next call asks for 28 at offset + 100. Only a result of 0 ends the loop early.
    while (done < count) {
        const ssize_t got =
            files.readAt(fd, bytes.data() + done, count - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throwFileError(errno);
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

std::string readZeroFilled(const FileSystem& files, int fd, off_t offset, std::size_t count) {
    std::string bytes = readUpTo(files, fd, offset, count);
    // With 100 bytes left in the file and a count of 128, the last 28 bytes become 0.
    bytes.resize(count, '\0');
    return bytes;
}

void writeAll(const FileSystem& files, int fd, off_t offset, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = files.writeAt(fd, bytes.data() + done, bytes.size() - done,
                                          offset + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) throwFileError(errno);
        // Without this, a write that makes no progress would repeat forever.
        if (put == 0) throwFileMessage(kDiskFull);
        done += static_cast<std::size_t>(put);
    }
}

}  // namespace wex
