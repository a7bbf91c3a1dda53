#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/key_press.h"

namespace wex {

class Screen;

// Monotonic time as the front end counts it; only differences and deadlines matter.
using MonoTime = std::chrono::nanoseconds;

// The whole milliseconds a timer of SDL or of the browser waits for a deadline: rounded up, so
// it never wakes the game early, and at most a day, far inside their signed 32-bit counts.
inline int millisecondsUntil(MonoTime deadline, MonoTime now) {
    constexpr std::int64_t kLongestTimer = 24 * 3600 * 1000;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, kLongestTimer));
}

// The time of day, for seeding the random generator.
struct WallClock {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

// What the console does to a record file. Each is one action towards the front end, whatever
// calls to the system it takes.
enum class FileAction {
    Open,     // opening it (creating it empty when it is missing)
    Read,     // reading a record of the open file
    Write,    // writing a record of the open file, kept by the front end
    Replace,  // the save's one-step replace of a file's records, kept by the front end
};

// The one boundary between the emulated machine and the outside world.
// The console calls show() before every wait, so a front end repaints only when
// the game is about to wait; it never decides where a character goes.
class FrontEnd {
  public:
    virtual ~FrontEnd() = default;

    // Present the screen as it stands now.
    virtual void show(const Screen& screen) = 0;

    // A key that was already pressed, without waiting; nothing when none is.
    virtual std::optional<KeyPress> pollKey() = 0;

    // The next key press, waiting until the deadline (forever without one).
    // Nothing when the deadline passed first.
    virtual std::optional<KeyPress> waitKey(std::optional<MonoTime> deadline) = 0;

    virtual MonoTime now() = 0;
    virtual WallClock wallClock() = 0;

    // The record file of this name (as the game spells it) was just written whole: a save
    // renamed into place, a record written. A front end that keeps the files somewhere else
    // (the browser's storage) makes it last there; it throws ConsoleError with the console's
    // message when it cannot, so the write counts as failed.
    virtual void keepFile(std::string_view /*name*/) {}
    // True when the keyboard or the screen is not interactive (a pipe, a file):
    // the fatal report then skips its key wait.
    virtual bool redirected() const = 0;

    // Every action on a record file (named as the game spells it, in the current directory)
    // goes through here: `act` does it, and throws ConsoleError with the console's message when
    // it fails. A recording keeps a file's bytes before its first opening and writes a failure
    // down; a replay throws the failure it recorded instead of acting. Others just act.
    virtual void fileAction(FileAction /*action*/, std::string_view /*name*/,
                            const std::function<void()>& act) {
        act();
    }
};

}  // namespace wex
