#include "launch/game_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "core/environment.h"

namespace wex {

namespace {

constexpr mode_t kPrivateDirectoryMode = 0700;

bool isThere(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

std::string joinedPath(const std::vector<std::string>& parts) {
    std::string path;
    for (const std::string& part : parts) path += "/" + part;
    return path.empty() ? "/" : path;
}

// The absolute path without its empty and "." parts, and without each "name/.." whose name is
// not there yet: a directory made here has its own parent as "..", so it need not be made at
// all. Past a name that is there (a link, perhaps) the system resolves ".." itself.
std::string pathToMake(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t partsThere = 0;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part(path.substr(start, end - start));
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == ".." && parts.size() > partsThere) {
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
        if (parts.size() == partsThere + 1 && isThere(joinedPath(parts))) ++partsThere;
    }
    return joinedPath(parts);
}

// Every missing directory of the path, from the top down.
int makeDirectories(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (mkdir(prefix.c_str(), kPrivateDirectoryMode) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) return 0;
    }
}

[[noreturn]] void refuseDirectory(const ProgramInfo& program, std::string_view option,
                                  const std::string& path, int error) {
    throw pathRefusal(program.name, option, path, std::strerror(error), kStatusUsage);
}

}  // namespace

std::optional<std::string> userDataDirectory(std::string_view xdgDataHome, std::string_view home) {
    if (xdgDataHome.starts_with('/')) return std::string(xdgDataHome) + "/wexhollow";
    if (home.starts_with('/')) return std::string(home) + "/.local/share/wexhollow";
    return std::nullopt;
}

void enterGameDirectory(const ProgramInfo& program, const LaunchOptions& options) {
    std::string path;
    std::string_view option = "--dir";
    if (options.directory) {
        path = *options.directory;
    } else if (options.userDirectory) {
        option = "--user-dir";
        const auto found =
            userDataDirectory(environmentValue("XDG_DATA_HOME"), environmentValue("HOME"));
        if (!found) {
            throw LaunchError(std::string(program.name) +
                                  ": --user-dir: neither XDG_DATA_HOME nor HOME names a directory",
                              kStatusUsage);
        }
        path = pathToMake(*found);
        if (const int error = makeDirectories(path)) refuseDirectory(program, option, path, error);
    } else {
        return;
    }
    if (chdir(path.c_str()) != 0) refuseDirectory(program, option, path, errno);
}

}  // namespace wex
