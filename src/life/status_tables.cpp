/*
 * Turns bladder and health levels into words through two constant tables and one shared lookup.
 * The tables last as long as the program, so the spans and texts handed out stay valid.
 */
#include "life/status_tables.h"

#include <array>

#include "core/game_state.h"

namespace wex {

namespace {

constexpr std::array<StatusRow, 10> kBathroomRows{{
    {9, "ITS ABOUT TO COME OUT WHERE IT WANTS!"},
    {8, "PRARIE DOGGIN' IT!"},
    {7, "NEED TO GO!"},
    {6, "GOING TO THE BATHROOM COULDN'T HURT"},
    {5, "NOT SO GOOD"},
    {4, "FEELIN' BLOATED"},
    {3, "NOT BAD"},
    {2, "STILL ALRIGHT"},
    {1, "YOUR OK"},
    {0, kFreshDiaperStatus},
}};

constexpr std::array<StatusRow, 11> kHealthRows{{
    {10, kFullHealthStatus},
    {9, "NOT BAD!"},
    {8, "ALRIGHT"},
    {7, "YOU'VE BEEN BETTER"},
    {6, "YOUR OK"},
    {5, "NOT SO GOOD"},
    {4, "FEELIN' CRAPPY"},
    {3, "VERY LOUSY"},
    {2, "LIFE SUX"},
    {1, "NEED TO BE PUT OUT OF YOUR MISERY"},
    {0, "ABOUT TO DIE"},
}};

}  // namespace

std::span<const StatusRow> bathroomStatusTable() {
    return kBathroomRows;
}

std::span<const StatusRow> healthStatusTable() {
    return kHealthRows;
}

// Whole levels this small are exact as floats, so plain equality finds them: 7 matches its row,
// while 6.5 and -1 match none. The caller decides what a miss means; for health it is death.
std::optional<std::string_view> findStatus(std::span<const StatusRow> table, float level) {
    for (const StatusRow& row : table) {
        if (row.level == level) return row.text;
    }
    return std::nullopt;
}

}  // namespace wex
