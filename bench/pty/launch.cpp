/*
 * Builds a launch from a program and a directory, with no arguments and the shared terminal
 * environment.
 */
#include "bench/pty/measurements.h"

namespace wex::bench {

Launch launchFor(const std::filesystem::path& program, const std::filesystem::path& directory) {
    Launch launch;
    launch.command = {program.string()};
    launch.environment = terminalEnvironment();
    launch.directory = directory;
    return launch;
}

}  // namespace wex::bench
