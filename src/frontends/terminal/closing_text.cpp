#include "frontends/terminal/closing_text.h"

#include "core/cp437.h"
#include "core/screen.h"
#include "core/utf8.h"
#include "frontends/terminal/ascii_glyphs.h"

namespace wex {

namespace {

// Byte 0 shows as a blank cell, as a space does.
bool isBlank(char byte) {
    return byte == ' ' || byte == '\0';
}

std::string rowText(const std::string& bytes, GraphicsStyle style) {
    std::size_t length = bytes.size();
    while (length > 0 && isBlank(bytes[length - 1])) --length;
    std::string row;
    for (std::size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        if (style == GraphicsStyle::Ascii) {
            row.push_back(asciiGlyph(byte).ascii);
        } else {
            appendUtf8(row, cp437ToUnicode(byte));
        }
    }
    return row;
}

}  // namespace

std::string closingText(const Screen& screen, GraphicsStyle style) {
    std::string text;
    std::size_t kept = 0;  // the length up to the last row with anything on it
    for (int row = 1; row <= screen.rows(); ++row) {
        const std::string line = rowText(screen.rowText(row), style);
        text += line;
        text += '\n';
        if (!line.empty()) kept = text.size();
    }
    text.resize(kept);
    return text;
}

}  // namespace wex
