#pragma once

#include <array>
#include <string>
#include <vector>

namespace wex {

// The pinwheel of the intro: one drawPath text per red hook, in drawing order.
std::vector<std::string> pinwheelPaths();

// The signature under the credit: seven lines of CP437 double-line box drawing,
// each printed from column 18.
std::array<std::string, 7> bannerLines();

}  // namespace wex
