#pragma once

#include <string_view>

namespace wex {

// What a file in the game's directory is to the game, for a front end that lists the files.
enum class GameFileKind { Other = 0, Save = 1, UnlockFile = 2 };

GameFileKind gameFileKind(std::string_view name);

}  // namespace wex
