#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace wex {

// One row of a status table: a whole level and the words that describe it.
struct StatusRow {
    float level;
    std::string_view text;
};

// The bladder levels 0 to 9; 10 and more is an accident, not a row.
std::span<const StatusRow> bathroomStatusTable();

// The health levels 0 to 10; the turn caps anything above 10 before looking up.
std::span<const StatusRow> healthStatusTable();

// The text of the row whose level equals the value exactly; nothing when no row
// does (a negative level, a fraction, a value from a damaged save file).
std::optional<std::string_view> findStatus(std::span<const StatusRow> table, float level);

}  // namespace wex
