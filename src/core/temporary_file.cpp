#include "core/temporary_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "core/file_errors.h"

namespace wex {

namespace {

constexpr mode_t kNewFileMode = 0666;
constexpr int kNewFileFlags = O_RDWR | O_CLOEXEC;
constexpr int kTemporaryNameTries = 100;
constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr std::string_view kNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomPart = 6;

// ".<name>.tmp-": hidden, and never ending the way a save name does.
std::string temporaryPrefix(std::string_view name) {
    // Room for the dot, the marker and the random part: with a NAME_MAX of 255, the first 243
    // bytes of the name are kept.
    const std::size_t room = NAME_MAX - 1 - kTemporaryMarker.size() - kRandomPart;
    return "." + std::string(name.substr(0, room)) + std::string(kTemporaryMarker);
}

bool endsInRandomPart(std::string_view name) {
    return name.size() >= kRandomPart &&
           name.substr(name.size() - kRandomPart).find_first_not_of(kNameCharacters) ==
               std::string_view::npos;
}

bool isTemporaryName(std::string_view prefix, std::string_view name) {
    return name.size() == prefix.size() + kRandomPart && name.starts_with(prefix) &&
           endsInRandomPart(name);
}

// Tries fresh names with the prefix until `take` (returning 0, or -1 with errno) takes one;
// nullopt with errno on any failure but a name already taken.
template <class Take>
std::optional<std::string> takeFreshName(std::string_view prefix, Take take) {
    // Seeded by the system itself: std::random_device would bring the library's error messages,
    // and printf with them, into the browser's program.
    std::uint32_t seed = 0;
    if (getentropy(&seed, sizeof seed) != 0) return std::nullopt;
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        std::string candidate(prefix);
        for (std::size_t i = 0; i < kRandomPart; ++i) {
            candidate.push_back(kNameCharacters[pick(random)]);
        }
        if (take(candidate.c_str()) == 0) return candidate;
        if (errno != EEXIST) return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

// Errors of a kernel or file system that cannot open a file without a name.
bool lacksNamelessFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS;
}

// The directory does not let this process make files. create() answers this with nullopt instead
// of throwing, so the caller can choose another way to write.
bool refusesNewFiles(int error) {
    return error == EACCES || error == EPERM;
}

// A file that no living save holds locked was left by a save that died.
void removeIfAbandoned(const FileSystem& files, const std::string& name) {
    const UniqueFd held = openPlainFileToRead(files, name.c_str());
    // LOCK_NB makes a held lock fail at once instead of waiting for the other save. The lock taken
    // here lasts until `held` closes, after the removal.
    if (held.valid() && files.lock(held.get(), LOCK_EX | LOCK_NB) == 0) files.remove(name.c_str());
}

}  // namespace

TemporaryFile::TemporaryFile(const FileSystem& files, UniqueFd fd, std::string prefix,
                             std::string name)
    : files_(&files), fd_(std::move(fd)), prefix_(std::move(prefix)), name_(std::move(name)) {
    // Without locks (some network file systems) a stale name is only left, never taken.
    files_->lock(fd_.get(), LOCK_EX | LOCK_NB);
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : files_(other.files_),
      fd_(std::move(other.fd_)),
      prefix_(std::move(other.prefix_)),
      name_(std::exchange(other.name_, {})) {}

TemporaryFile::~TemporaryFile() {
    // For a nameless file this is the whole clean-up: the system frees it when its last descriptor
    // closes.
    fd_.reset();
    if (!name_.empty()) files_->remove(name_.c_str());
}

std::optional<TemporaryFile> TemporaryFile::create(const FileSystem& files,
                                                   std::string_view besideName) {
    std::string prefix = temporaryPrefix(besideName);
    // O_TMPFILE takes the directory, not a file name. O_EXCL is left out because with it the file
    // could not be linked to a name later.
    const int nameless = openRetrying(files, ".", O_TMPFILE | kNewFileFlags, kNewFileMode);
    if (nameless >= 0) return TemporaryFile(files, UniqueFd(files, nameless), prefix, "");
    if (refusesNewFiles(errno)) return std::nullopt;
    if (!lacksNamelessFiles(errno)) throwFileError(errno);

    int fd = -1;
    std::optional<std::string> name = takeFreshName(prefix, [&](const char* candidate) {
        // O_EXCL turns an existing name into EEXIST, on which takeFreshName draws another, so no
        // existing file is opened or overwritten.
        fd = openRetrying(files, candidate, O_CREAT | O_EXCL | O_NOFOLLOW | kNewFileFlags,
                          kNewFileMode);
        return fd < 0 ? -1 : 0;
    });
    if (name) return TemporaryFile(files, UniqueFd(files, fd), prefix, std::move(*name));
    if (refusesNewFiles(errno)) return std::nullopt;
    throwFileError(errno);
}

void TemporaryFile::renameOver(const std::string& target) {
    // A rename needs a source name, and linking cannot replace an existing file, so the nameless
    // file is first linked under a fresh name. Storing that in name_ lets the destructor remove it
    // if a later step fails.
    if (name_.empty()) {
        std::optional<std::string> name = takeFreshName(
            prefix_, [&](const char* candidate) { return files_->link(fd_.get(), candidate); });
        if (!name) throwFileError(errno);
        name_ = std::move(*name);
    }
    fd_.closeChecked();
    if (files_->rename(name_.c_str(), target.c_str()) != 0) throwFileError(errno);
    // The temporary name is gone after the rename, so the destructor must not try to remove it.
    name_.clear();
}

// Recognises a temporary file of any target by its shape: in ".A.DAT.tmp-x7Kq2Z" the last six
// characters are the random part and the five before them the marker. The shortest match has 1 + 5
// + 6 = 12 characters.
bool isTemporaryFileName(std::string_view name) {
    const std::size_t shortest = 1 + kTemporaryMarker.size() + kRandomPart;
    return name.size() >= shortest && name.starts_with('.') && endsInRandomPart(name) &&
           name.substr(name.size() - kRandomPart - kTemporaryMarker.size(),
                       kTemporaryMarker.size()) == kTemporaryMarker;
}

void removeStaleTemporaries(const FileSystem& files, std::string_view besideName) {
    std::vector<std::string> names;
    // Clearing leftovers is a courtesy to the directory, so a failed listing ends it without an
    // error.
    if (files.listNames(names) != 0) return;
    const std::string prefix = temporaryPrefix(besideName);
    for (const std::string& name : names) {
        if (isTemporaryName(prefix, name)) removeIfAbandoned(files, name);
    }
}

}  // namespace wex
