/*
 * Converts a browser's UTF-8 file name to code page 437 bytes, refuses what the game could not
 * type, and leaves the final form to hostFileName.
 */
#include "frontends/web/upload_name.h"

#include <optional>

#include "core/cp437.h"
#include "core/file_errors.h"
#include "core/record_file.h"
#include "core/utf8.h"

namespace wex {

std::string uploadFileName(std::string_view utf8Name) {
    std::string typed;  // the name in the game's own bytes
    for (std::size_t at = 0; at < utf8Name.size();) {
        // decodeUtf8 moves at forward; the loop has no step of its own.
        const auto character = decodeUtf8(utf8Name, at);
        const auto byte = character ? unicodeToCp437(*character) : std::nullopt;
        if (!byte) throwFileMessage(kBadFileName);
        typed.push_back(static_cast<char>(*byte));
    }
    if (typed.starts_with('.')) throwFileMessage(kBadFileName);
    return hostFileName(typed);
}

}  // namespace wex
