/*
 * Records the current directory's path, and once that directory has lost its last link, changes
 * back to whatever stands at the path.
 */
#include "core/directory_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "core/file_errors.h"

namespace wex {

namespace {

// A removed directory keeps no link to it, not even its own ".".
bool isCurrentDirectoryRemoved() {
    struct stat here {};
    return ::stat(".", &here) == 0 && here.st_nlink == 0;
}

}  // namespace

DirectoryPath DirectoryPath::ofCurrent() {
    std::string path(PATH_MAX, '\0');
    // ERANGE means the buffer was too short, so it doubles and tries again; another failure gives
    // an empty path, for which enterIfRemoved does nothing.
    while (::getcwd(path.data(), path.size()) == nullptr) {
        if (errno != ERANGE) return DirectoryPath("");
        path.resize(path.size() * 2);
    }
    path.resize(path.find('\0'));
    return DirectoryPath(std::move(path));
}

void DirectoryPath::enterIfRemoved() const {
    if (path_.empty() || !isCurrentDirectoryRemoved()) return;
    if (::chdir(path_.c_str()) != 0) throwFileError(errno);
}

}  // namespace wex
