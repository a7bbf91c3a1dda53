#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wex {

// The few system calls the record files make, each returning as POSIX does (-1 with
// errno on failure). The base class calls the system; a test derives from it to make
// one step fail and see that the save stays whole.
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    virtual int open(const char* name, int flags, mode_t mode) const;
    virtual ssize_t readAt(int fd, void* bytes, std::size_t count, off_t offset) const;
    virtual ssize_t writeAt(int fd, const void* bytes, std::size_t count, off_t offset) const;
    virtual int status(int fd, struct stat& info) const;
    virtual int setPermissions(int fd, mode_t mode) const;
    virtual int flush(int fd) const;
    virtual int close(int fd) const;
    virtual int rename(const char* from, const char* to) const;
    virtual int remove(const char* name) const;
    // Makes a rename in the current directory durable.
    virtual int flushDirectory() const;
    // Gives a file opened without a name (O_TMPFILE) the name.
    virtual int link(int fd, const char* name) const;
    virtual int setOwner(int fd, uid_t owner, gid_t group) const;
    // flock(2): the operation is LOCK_EX, LOCK_NB, ...
    virtual int lock(int fd, int operation) const;
    // Makes the file `to` hold the bytes of `from`, sharing them on the disk (a reflink),
    // so neither is read; fails where the file system cannot share.
    virtual int share(int to, int from) const;
    // The names in the current directory, "." and ".." left out.
    virtual int listNames(std::vector<std::string>& names) const;
};

// An old save longer than this is never copied: the file system shares its bytes with the new
// file, or the values are written into it in place.
inline constexpr off_t kLargestCopiedFile = 64 * 1024;

// The real system.
const FileSystem& systemFiles();

// Owns a descriptor and closes it once.
class UniqueFd {
  public:
    UniqueFd() = default;
    UniqueFd(const FileSystem& files, int fd) : files_(&files), fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : files_(other.files_), fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release();
    void reset();
    // Closes now and throws the console's message when the close reports a lost write.
    void closeChecked();

  private:
    const FileSystem* files_ = nullptr;
    int fd_ = -1;
};

// Opens, retrying an interrupted call; -1 with errno on failure.
int openRetrying(const FileSystem& files, const char* name, int flags, mode_t mode);

// An existing plain file opened to read, never through a link and never waiting on a pipe;
// not valid() where there is no such file.
UniqueFd openPlainFileToRead(const FileSystem& files, const char* name);

// Reads count bytes at the offset; bytes past the end of the file read as 0.
std::string readZeroFilled(const FileSystem& files, int fd, off_t offset, std::size_t count);

// Reads up to count bytes at the offset, fewer only at the end of the file.
std::string readUpTo(const FileSystem& files, int fd, off_t offset, std::size_t count);

// Writes every byte at the offset or throws; a write that stops short is "Disk full".
void writeAll(const FileSystem& files, int fd, off_t offset, std::string_view bytes);

// As replaceNumberRecords(name, values), through the given system calls.
void replaceNumberRecords(std::string_view name, std::span<const float> values,
                          const FileSystem& files);

}  // namespace wex
