#include "launch/game_file_kind.h"

#include "life/unlock_token.h"
#include "startup/save_file.h"

namespace wex {

GameFileKind gameFileKind(std::string_view name) {
    // The unlock file's name ends as a save's does: it is told apart first.
    if (name == kUnlockFileName) return GameFileKind::UnlockFile;
    return isSaveFileName(name) ? GameFileKind::Save : GameFileKind::Other;
}

}  // namespace wex
