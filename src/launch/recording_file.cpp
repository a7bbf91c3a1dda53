#include "launch/recording_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

#include "core/file_system.h"
#include "core/program_end.h"
#include "core/temporary_file.h"
#include "launch/command_line.h"
#include "launch/launch_error.h"
#include "startup/save_file.h"

namespace wex {

namespace {

// Far beyond a whole year of keys; a file larger than this is no recording of ours.
constexpr std::size_t kLargestRecording = 64 * 1024 * 1024;

[[noreturn]] void refuseFile(const std::string& programName, const std::string& option,
                             const std::string& path, const std::string& why) {
    throw pathRefusal(programName, option, path, why, kStatusFatal);
}

// Opening never waits for a writer; a pipe that has one (`--replay <(zcat game.rec.gz)`) is
// then read to its end however slowly the writer fills it.
int openRecordingForReading(const std::string& programName, const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) refuseFile(programName, "--replay", path, std::strerror(errno));
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode)) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    return fd;
}

// A reader that left (a pipe to gzip that died) fails the write with EPIPE, which stops the
// recording; the SIGPIPE the write raises would end the game at its next wait, so it is taken
// here. One that was already waiting is left for the game.
ssize_t writeWithoutBrokenPipeSignal(int fd, const char* bytes, std::size_t size) {
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    sigset_t oldMask;
    pthread_sigmask(SIG_BLOCK, &brokenPipe, &oldMask);
    sigset_t pending;
    const bool alreadyPending = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    const ssize_t n = write(fd, bytes, size);
    const int error = errno;
    if (n < 0 && error == EPIPE && !alreadyPending) {
        const timespec noWait{};
        sigtimedwait(&brokenPipe, nullptr, &noWait);
    }
    pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
    errno = error;
    return n;
}

// A save or the unlock file (both end in .DAT), or a save's temporary file.
bool isGameFileName(std::string_view name) {
    return isSaveFileName(name) || isTemporaryFileName(name);
}

// Whether the current directory has the file under a name the game uses. By the file itself,
// not the path given: a link or a path through other directories may lead to it. A link under
// such a name is not the file, as the game neither follows it nor writes through it.
bool isAGameFile(const struct stat& file) {
    std::vector<std::string> names;
    if (systemFiles().listNames(names) != 0) return false;
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        struct stat entry {};
        return isGameFileName(name) && lstat(name.c_str(), &entry) == 0 &&
               entry.st_dev == file.st_dev && entry.st_ino == file.st_ino;
    });
}

}  // namespace

RecordingWriter::RecordingWriter(const std::string& programName, const std::string& path)
    : path_(path) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_CLOEXEC;
    fd_ = open(path.c_str(), kFlags | O_EXCL, 0666);
    if (fd_ >= 0) {
        startDirectory_ = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    } else if (errno == EEXIST) {
        fd_ = open(path.c_str(), kFlags, 0666);
    }
    if (fd_ < 0) refuseFile(programName, "--record", path, std::strerror(errno));
    struct stat info {};
    if (fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) && flock(fd_, LOCK_EX | LOCK_NB) != 0 &&
        errno == EWOULDBLOCK) {
        close(fd_);
        refuseFile(programName, "--record", path, "another game is recording to it");
    }
}

RecordingWriter::~RecordingWriter() {
    if (fd_ >= 0) close(fd_);
    if (startDirectory_ >= 0) close(startDirectory_);
}

void RecordingWriter::refuseGameFile(const std::string& programName) {
    struct stat recording {};
    if (fstat(fd_, &recording) == 0 && isAGameFile(recording)) {
        if (startDirectory_ >= 0) unlinkat(startDirectory_, path_.c_str(), 0);
        throw pathRefusal(programName, "--record", path_,
                          "it is one of the game's own files (a save, the unlock file, a save's "
                          "temporary file); record under another name",
                          kStatusUsage);
    }
    if (startDirectory_ >= 0) close(startDirectory_);
    startDirectory_ = -1;
}

void RecordingWriter::writeLine(const std::string& line) {
    if (failure_) return;
    if (!begun_) {
        begun_ = true;
        // A pipe or a device has no old content to drop.
        struct stat info {};
        regularFile_ = fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
        if (regularFile_ && ftruncate(fd_, 0) != 0) return stop(errno);
    }
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n =
            writeWithoutBrokenPipeSignal(fd_, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return stop(n < 0 ? errno : ENOSPC);
        written += static_cast<std::size_t>(n);
    }
    wholeBytes_ += static_cast<off_t>(line.size());
    wholeLines_ += std::count(line.begin(), line.end(), '\n');
}

// A line written in part is taken back, so the recording ends with whole lines and replays.
void RecordingWriter::stop(int error) {
    if (regularFile_) {
        [[maybe_unused]] const int ignored = ftruncate(fd_, wholeBytes_);
    }
    failure_ = "the recording '" + path_ + "' stops after line " + std::to_string(wholeLines_) +
               ": " + std::strerror(error);
}

// Each piece is checked as it comes: a recording wrong at its start is refused there, and
// one that is long is never held whole.
Recording readRecordingFile(const std::string& programName, const std::string& path) {
    const UniqueFd file(systemFiles(), openRecordingForReading(programName, path));
    RecordingReader reader;
    std::size_t readBytes = 0;
    char buffer[65536];
    try {
        for (;;) {
            const ssize_t n = read(file.get(), buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) refuseFile(programName, "--replay", path, std::strerror(errno));
            if (n == 0) return reader.finish();
            readBytes += static_cast<std::size_t>(n);
            if (readBytes > kLargestRecording) {
                refuseFile(programName, "--replay", path, "too large to be a recording");
            }
            reader.read(std::string_view(buffer, static_cast<std::size_t>(n)));
        }
    } catch (const RecordingRefused& refused) {
        throw LaunchError(programName + ": " + path + " " + refused.what(), kStatusFatal);
    }
}

}  // namespace wex
