/*
 * Turns a typed line into a text answer, and holds two plain string helpers for ASCII upper-casing
 * and taking a prefix.
 */
#include "core/text_input.h"

namespace wex {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

bool parseTextAnswer(std::string_view line, std::string& answer) {
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i < line.size() && line[i] == '"') {
        const std::size_t close = line.find('"', i + 1);
        if (close == std::string_view::npos) {
            // Without a closing quote the rest of the line is the answer, with commas and trailing
            // blanks kept: "a, b gives a, b.
            answer = std::string(line.substr(i + 1));
            return true;
        }
        std::size_t rest = close + 1;
        while (rest < line.size() && isBlank(line[rest])) ++rest;
        if (rest != line.size()) return false;
        answer = std::string(line.substr(i + 1, close - i - 1));
        return true;
    }
    std::string_view item = line.substr(i);
    if (item.find(',') != std::string_view::npos) return false;
    // For an empty item find_last_not_of gives npos, and npos + 1 wraps to 0, so the answer is
    // empty.
    item = item.substr(0, item.find_last_not_of(' ') + 1);
    answer = std::string(item);
    return true;
}

std::string upperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

std::string leftChars(std::string_view text, int n) {
    // Must come before the cast, which would turn a negative n into a huge count.
    if (n <= 0) return {};
    return std::string(text.substr(0, static_cast<std::size_t>(n)));
}

}  // namespace wex
