#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace wex::test_support {

// Mounts made by a test live in a mount namespace of the test program's own, so a test
// that dies half-way leaves nothing mounted on the machine.
inline bool privateMountsPossible() {
    static const bool possible = [] {
        if (geteuid() != 0) return false;
        if (unshare(CLONE_NEWNS) != 0) return false;
        return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return possible;
}

// A small tmpfs on a directory for one test: a disk that fills up, or that refuses writes.
class ScratchMount {
  public:
    ScratchMount(const std::filesystem::path& dir, const std::string& options) : dir_(dir) {
        std::filesystem::create_directories(dir_);
        if (mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            throw std::system_error(errno, std::generic_category(), "mount " + dir_.string());
        }
    }
    ~ScratchMount() { umount2(dir_.c_str(), MNT_DETACH); }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    void remountReadOnly() {
        if (mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            throw std::system_error(errno, std::generic_category(), "remount " + dir_.string());
        }
    }

  private:
    std::filesystem::path dir_;
};

// A file not even root may change, rename or remove while the flag is set; the flag is
// taken off again so the sandbox can be removed.
class ImmutableFile {
  public:
    explicit ImmutableFile(const std::filesystem::path& path) : path_(path) {
        set_ = setFlag(true) == 0;
    }
    ~ImmutableFile() {
        if (set_) setFlag(false);
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;

    // False when the file system has no such flag or we may not set it.
    bool set() const { return set_; }

  private:
    int setFlag(bool on) const {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return -1;
        int flags = 0;
        int result = ioctl(fd, FS_IOC_GETFLAGS, &flags);
        if (result == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            result = ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
        return result;
    }

    std::filesystem::path path_;
    bool set_ = false;
};

}  // namespace wex::test_support
