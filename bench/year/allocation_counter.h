#pragma once

#include <cstdint>

namespace wex::bench {

// Heap allocations made so far: the benchmark program replaces the global operator new with one
// that counts.
std::uint64_t allocationsSoFar();

// While one lives, allocations are not counted: for the test harness around the game.
class UncountedScope {
  public:
    UncountedScope();
    ~UncountedScope();
    UncountedScope(const UncountedScope&) = delete;
    UncountedScope& operator=(const UncountedScope&) = delete;
};

}  // namespace wex::bench
