#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wex {

// Every front end turns the screen's bytes into Unicode through this one table, and typed
// characters back into bytes through its inverse.

// The character code page 437 shows for a byte. Bytes 0x01-0x1F and 0x7F are their glyphs
// (smiley, card suits, arrows, house), not control codes; 0x00 is a blank cell (U+0020).
char32_t cp437ToUnicode(uint8_t byte);

// The byte whose glyph is this character, or nothing when code page 437 has no such glyph.
// Control characters (below U+0020, U+007F) have none: the table shows those bytes as glyphs.
std::optional<uint8_t> unicodeToCp437(char32_t character);

// A byte string of the screen as UTF-8, byte by byte through the table. '\n' and '\f' are
// kept as themselves: they are line ends and clears in a transcript, not glyphs.
std::string cp437ToUtf8(std::string_view bytes);

}  // namespace wex
