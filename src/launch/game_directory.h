#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "launch/command_line.h"
#include "launch/launch_error.h"

namespace wex {

// The user's own directory for the game's files: $XDG_DATA_HOME/wexhollow, or
// $HOME/.local/share/wexhollow when XDG_DATA_HOME is unset, empty or relative. Nothing when
// neither gives an absolute directory.
std::optional<std::string> userDataDirectory(std::string_view xdgDataHome, std::string_view home);

// Makes the directory the game's files live in the current one: --dir's, or the user's
// (made with the parents it passes through, private to the user, when missing; a name that a
// ".." leaves again is never made). The game's names stay names
// of files in that one directory. Without either option nothing changes. Throws LaunchError.
void enterGameDirectory(const ProgramInfo& program, const LaunchOptions& options);

}  // namespace wex
