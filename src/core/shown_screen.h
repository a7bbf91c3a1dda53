#pragma once

#include <cstdint>

#include "core/screen.h"

namespace wex {

// The screen a front end was last given, and whether what it painted is still that screen
// at the same revision: the console shows it before every wait, mostly unchanged.
class ShownScreen {
  public:
    // Another screen than the one painted is still to be painted.
    void take(const Screen& screen) {
        if (&screen == screen_) return;
        screen_ = &screen;
        painted_ = false;
    }

    const Screen* get() const { return screen_; }
    bool stale() const { return !painted_ || screen_->revision() != paintedRevision_; }
    void markPainted() {
        paintedRevision_ = screen_->revision();
        painted_ = true;
    }
    // What the front end shows is no longer the screen (a resize, a notice over it).
    void markUnpainted() { painted_ = false; }

  private:
    const Screen* screen_ = nullptr;
    std::uint64_t paintedRevision_ = 0;
    bool painted_ = false;
};

}  // namespace wex
