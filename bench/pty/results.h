#pragma once

#include <string>
#include <vector>

namespace wex::bench {

// One line of the benchmark's table.
struct Row {
    std::string measure;
    std::string game;
    std::string reference;
    std::string ratio;
    std::string goal;
    std::string met;  // "yes", "no", or empty where there is no goal
};

// Rows as tab-separated lines, the form scripts/bench lays out as the table.
std::string tabSeparated(const std::vector<Row>& rows);

std::string fixed(double value, int decimals);
std::string ratioText(double game, double reference);
std::string verdict(bool met);

double median(std::vector<double> values);
// The nearest-rank percentile, p from 0 to 100.
double percentile(std::vector<double> values, double p);
double largest(const std::vector<double>& values);

}  // namespace wex::bench
