#include "bench/pty/screen_log.h"

namespace wex::bench {

void ScreenLog::restAt(const TerminalDriver& driver, std::string label) {
    Snapshot now = driver.screen().snapshot();
    Interval interval;
    interval.label = std::move(label);
    interval.written = driver.bytesReceived() - lastReceived_;
    interval.bytes = driver.transcript().substr(lastReceived_);
    interval.change = changeBetween(last_, now);
    interval.wholeScreenBytes = bytesToDraw(now);
    interval.screenCells = now.rows * now.columns;
    intervals_.push_back(std::move(interval));
    lastReceived_ = driver.bytesReceived();
    last_ = std::move(now);
}

// Few: under one cell in twenty. Whole: at least half of what drawing the screen from nothing
// takes, and well above what the changed cells need.
bool fullRepaintForFewCells(const Interval& interval) {
    const bool fewCells = interval.change.cells * 20 < interval.screenCells;
    const bool wellAbove = interval.written > 64 + 4 * interval.change.bytes;
    return fewCells && wellAbove && interval.written * 2 >= interval.wholeScreenBytes;
}

}  // namespace wex::bench
