#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bench/pty/terminal_driver.h"
#include "bench/pty/terminal_model.h"

namespace wex::bench {

// One stretch between two rests of the program: what it wrote, and what changed on screen.
struct Interval {
    std::string label;
    std::size_t written = 0;
    std::string bytes;  // what the program wrote in it
    ScreenChange change;
    std::size_t wholeScreenBytes = 0;  // drawing the new screen from nothing
    int screenCells = 0;
};

// Snapshots the screen each time the program comes to rest, so the bytes it wrote can be set
// against the cells that changed.
class ScreenLog {
  public:
    void restAt(const TerminalDriver& driver, std::string label);
    const std::vector<Interval>& intervals() const { return intervals_; }

  private:
    Snapshot last_;
    std::size_t lastReceived_ = 0;
    std::vector<Interval> intervals_;
};

// A stretch in which only a few cells changed but nearly the whole screen was sent again.
bool fullRepaintForFewCells(const Interval& interval);

}  // namespace wex::bench
