/*
 * Turns measured numbers into the text of the table's cells and joins the cells into lines. The
 * statistics give 0.0 for an empty sample instead of failing.
 */
#include "bench/pty/results.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wex::bench {

std::string tabSeparated(const std::vector<Row>& rows) {
    std::string text;
    for (const Row& row : rows) {
        // Nothing is escaped, so a cell must hold no tab or newline of its own.
        text += row.measure + '\t' + row.game + '\t' + row.reference + '\t' + row.ratio + '\t' +
                row.goal + '\t' + row.met + '\n';
    }
    return text;
}

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string ratioText(double game, double reference) {
    // A reference of zero or less has no meaningful ratio; otherwise 3 against 2 gives "1.50x".
    if (reference <= 0.0) return "-";
    return fixed(game / reference, 2) + "x";
}

std::string verdict(bool met) {
    return met ? "yes" : "no";
}

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) return values[middle];
    // An even count averages the middle pair: 1, 2, 3, 10 gives 2.5.
    return (values[middle - 1] + values[middle]) / 2.0;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * values.size()));
    // Ranks count from 1. For ten values, p = 95 gives ceil(9.5) = 10, the largest; p = 0 gives
    // rank 0, raised to 1, the smallest.
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

double largest(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

}  // namespace wex::bench
