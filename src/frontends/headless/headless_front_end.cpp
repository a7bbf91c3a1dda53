/*
 * Plays a script of keys against a virtual clock: keys are added at the script's back, and polls
 * and waits take them from its front. Only waitKey moves the clock, and the wall clock is worked
 * out from it.
 */
#include "frontends/headless/headless_front_end.h"

#include <cmath>

namespace wex {

KeyPress HeadlessFrontEnd::keyFor(char c) {
    switch (c) {
        case '\n':
            return KeyPress::enter();
        case '\b':
            return KeyPress::backspace();
        case '\x1b':
            return KeyPress::escape();
        case '\x03':
            return KeyPress::ctrlBreak();
        default:
            return KeyPress::character(static_cast<std::uint8_t>(c));
    }
}

void HeadlessFrontEnd::type(std::string_view text) {
    for (char c : text) typeKey(keyFor(c));
}

void HeadlessFrontEnd::typeKey(KeyPress key) {
    script_.push_back({key, true, MonoTime{0}});
}

// Only the first key carries the delay; each later one comes at the very start of its own wait.
void HeadlessFrontEnd::press(std::string_view text, double afterSeconds) {
    for (char c : text) {
        pressKey(keyFor(c), afterSeconds);
        afterSeconds = 0.0;
    }
}

void HeadlessFrontEnd::pressKey(KeyPress key, double afterSeconds) {
    const auto delay = MonoTime(static_cast<std::int64_t>(std::llround(afterSeconds * 1e9)));
    script_.push_back({key, false, delay});
}

double HeadlessFrontEnd::elapsedSeconds() const {
    return static_cast<double>(now_.count()) / 1e9;
}

void HeadlessFrontEnd::show(const Screen& screen) {
    if (observer_) observer_(screen);
}

std::optional<KeyPress> HeadlessFrontEnd::pollKey() {
    // Only the front counts: a typed-ahead key behind a pressed one stays hidden until a wait has
    // taken that one.
    if (script_.empty() || !script_.front().typedAhead) return std::nullopt;
    const KeyPress key = script_.front().key;
    script_.pop_front();
    return key;
}

std::optional<KeyPress> HeadlessFrontEnd::waitKey(std::optional<MonoTime> deadline) {
    if (script_.empty()) {
        if (!deadline) throw ScriptExhausted();
        // A deadline already past must not turn the clock back.
        now_ = std::max(now_, *deadline);
        return std::nullopt;
    }
    ScriptedKey& next = script_.front();
    const MonoTime pressedAt = now_ + next.delay;
    // With a key due in 5 s and a deadline in 2 s, the clock moves 2 s and the key keeps a delay
    // of 3 s.
    if (deadline && pressedAt > *deadline) {
        // The wait runs out first; the key comes that much later into the next one.
        next.delay = pressedAt - std::max(now_, *deadline);
        now_ = std::max(now_, *deadline);
        return std::nullopt;
    }
    now_ = pressedAt;
    const KeyPress key = next.key;
    script_.pop_front();
    return key;
}

WallClock HeadlessFrontEnd::wallClock() {
    const auto& start = wallClockAtStart_;
    // Hundredths of a second since midnight; the clock's nanoseconds are cut to whole hundredths.
    const long long hundredths = ((start.hours * 60LL + start.minutes) * 60 + start.seconds) * 100 +
                                 start.hundredths + now_.count() / 10'000'000;
    // Wraps at midnight: a start at 23:59:59.50 plus 1 s gives 8640050, which leaves 50, or
    // 0:00:00.50.
    const long long day = hundredths % (24LL * 3600 * 100);
    return WallClock{static_cast<int>(day / 360000), static_cast<int>(day / 6000 % 60),
                     static_cast<int>(day / 100 % 60), static_cast<int>(day % 100)};
}

}  // namespace wex
