#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "bench/year/allocation_counter.h"
#include "core/front_end.h"
#include "core/screen.h"
#include "frontends/headless/headless_front_end.h"

namespace wex::bench {

// The headless front end with the counting of allocations paused inside every call: its key
// script, and the bot that fills it from the screen, are the harness, not the game.
class UncountedFrontEnd : public FrontEnd {
  public:
    // Counting the work costs time of its own: a timed run leaves it off.
    UncountedFrontEnd(HeadlessFrontEnd& inner, bool countingWork)
        : inner_(inner), countingWork_(countingWork) {}

    void show(const Screen& screen) override {
        const UncountedScope harness;
        const HarnessClock clock(*this);
        if (countingWork_) countWork(screen);
        inner_.show(screen);
    }
    std::optional<KeyPress> pollKey() override {
        const UncountedScope harness;
        const HarnessClock clock(*this);
        return inner_.pollKey();
    }
    std::optional<KeyPress> waitKey(std::optional<MonoTime> deadline) override {
        const UncountedScope harness;
        const HarnessClock clock(*this);
        return inner_.waitKey(deadline);
    }
    MonoTime now() override { return inner_.now(); }
    WallClock wallClock() override { return inner_.wallClock(); }
    bool redirected() const override { return inner_.redirected(); }

    // The time spent in the harness, when the work is counted.
    std::chrono::nanoseconds harnessTime() const { return harnessTime_; }
    // The game's work: screens shown, screens cleared, bytes printed.
    std::uint64_t shows() const { return shows_; }
    std::uint64_t clears() const { return clears_; }
    std::uint64_t printed() const { return printed_; }

  private:
    // Adds the time of one call to the harness's, when the work is counted.
    class HarnessClock {
      public:
        explicit HarnessClock(UncountedFrontEnd& frontEnd)
            : frontEnd_(frontEnd),
              start_(frontEnd.countingWork_ ? Clock::now() : Clock::time_point{}) {}
        ~HarnessClock() {
            if (frontEnd_.countingWork_) frontEnd_.harnessTime_ += Clock::now() - start_;
        }
        HarnessClock(const HarnessClock&) = delete;
        HarnessClock& operator=(const HarnessClock&) = delete;

      private:
        using Clock = std::chrono::steady_clock;
        UncountedFrontEnd& frontEnd_;
        Clock::time_point start_;
    };

    void countWork(const Screen& screen) {
        ++shows_;
        const auto cleared = std::count(screen.output().begin(), screen.output().end(), '\f');
        clears_ += static_cast<std::uint64_t>(cleared);
        printed_ += screen.output().size() - static_cast<std::uint64_t>(cleared);
    }

    HeadlessFrontEnd& inner_;
    bool countingWork_;
    std::uint64_t shows_ = 0;
    std::uint64_t clears_ = 0;
    std::uint64_t printed_ = 0;
    std::chrono::nanoseconds harnessTime_{0};
};

}  // namespace wex::bench
