/*
 * Gives a replay a throwaway current directory holding the recorded files. The constructor makes
 * it under the temporary directory, enters it and writes the files by relative name, so it changes
 * the current directory of the whole process and nothing here changes it back. The destructor
 * deletes the tree, as does the constructor when the layout fails.
 */
#include "launch/scratch_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "core/environment.h"
#include "core/file_system.h"
#include "core/program_end.h"
#include "core/record_file.h"
#include "launch/launch_error.h"

namespace wex {

namespace {

std::string temporaryDirectory() {
    const std::string_view set = environmentValue("TMPDIR");
    // A relative TMPDIR is passed over: path_ is used again after the chdir, when a relative path
    // would lead somewhere else.
    return set.starts_with('/') ? std::string(set) : "/tmp";
}

// Never over anything: the directory was empty, and a name twice is refused by the parser.
void layOut(const RecordedFile& file) {
    const std::string host = hostFileName(file.name);
    const FileSystem& files = systemFiles();
    const int fd = openRetrying(files, host.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error(host + ": " + std::strerror(errno));
    UniqueFd out(files, fd);
    writeAll(files, fd, 0, file.bytes);
    out.closeChecked();
}

// As far as it goes, the failures passed over: a link is removed, never followed.
void removeTree(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return;
    if (!S_ISDIR(info.st_mode)) {
        unlink(path.c_str());
        return;
    }
    if (DIR* directory = opendir(path.c_str())) {
        while (const dirent* entry = readdir(directory)) {
            const std::string_view name = entry->d_name;
            // Following "." would recurse without end, and ".." would climb out and delete the
            // parent's content.
            if (name != "." && name != "..") removeTree(path + "/" + entry->d_name);
        }
        closedir(directory);
    }
    // rmdir takes only an empty directory, so it comes after the entries; one entry that could not
    // be removed keeps its parents too.
    rmdir(path.c_str());
}

}  // namespace

ScratchDirectory::ScratchDirectory(const std::string& programName,
                                   const std::vector<RecordedFile>& files,
                                   const SignalHold* signals) {
    std::string pattern = temporaryDirectory() + "/wexhollow-replay-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
    // afterwards.
    if (!mkdtemp(pattern.data())) {
        throw LaunchError(programName + ": no scratch directory for the replay in " +
                              temporaryDirectory() + ": " + std::strerror(errno),
                          kStatusFatal);
    }
    path_ = pattern;
    try {
        if (chdir(path_.c_str()) != 0) throw std::runtime_error(std::strerror(errno));
        for (const RecordedFile& file : files) {
            if (signals) signals->endOnTermination();
            layOut(file);
        }
    } catch (const ProgramEnd&) {
        // The destructor does not run for an object whose constructor throws, so both handlers
        // remove the directory themselves. ProgramEnd goes on unchanged to keep its own status.
        removeAll();
        throw;
    } catch (const std::exception& error) {
        removeAll();
        throw LaunchError(
            programName + ": the replay's scratch directory " + path_ + ": " + error.what(),
            kStatusFatal);
    }
}

ScratchDirectory::~ScratchDirectory() {
    removeAll();
}

void ScratchDirectory::removeAll() const {
    removeTree(path_);
}

}  // namespace wex
