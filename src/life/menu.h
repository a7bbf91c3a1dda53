#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/console.h"

namespace wex {

// A line of a numbered menu and what choosing it does; the line carries its own number.
template <typename Action>
struct MenuEntry {
    std::string_view line;
    Action action;
};

// The menu's lines, one under the other, as every menu shows them.
template <typename Entry, std::size_t N>
void printMenuLines(Console& console, const std::array<Entry, N>& entries) {
    for (const Entry& entry : entries) console.printTextLine(entry.line);
}

// The entry a menu number picks, when it is exactly one of 1 to the number of entries; any
// other answer (0, too high, a fraction) picks none.
template <typename Entry, std::size_t N>
const Entry* chosenEntry(const std::array<Entry, N>& entries, float choice) {
    for (std::size_t i = 0; i < N; ++i) {
        if (choice == static_cast<float>(i + 1)) return &entries[i];
    }
    return nullptr;
}

}  // namespace wex
