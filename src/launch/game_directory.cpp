#include "launch/game_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/environment.h"

namespace wex {

namespace {

constexpr mode_t kPrivateDirectoryMode = 0700;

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
        path = *found;
        if (const int error = makeDirectories(path)) refuseDirectory(program, option, path, error);
    } else {
        return;
    }
    if (chdir(path.c_str()) != 0) refuseDirectory(program, option, path, errno);
}

}  // namespace wex
