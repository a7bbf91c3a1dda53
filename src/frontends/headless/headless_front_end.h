#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "core/front_end.h"

namespace wex {

// Thrown when the console waits for a key with no deadline and the script has
// none left: a scripted run ends there instead of hanging.
class ScriptExhausted : public std::runtime_error {
  public:
    ScriptExhausted() : std::runtime_error("the key script ran out while the console waited") {}
};

// A front end for tests: keys come from a script, time from a virtual clock that
// jumps to the next scripted key or to the deadline, so nothing ever sleeps.
//
// A key is either typed ahead (already pressed before the next wait: a pause does
// not end on it) or pressed while a wait runs, some seconds into that wait.
// In texts, '\n' is Enter, '\b' Backspace, '\x1b' Escape and '\x03' Ctrl+C.
class HeadlessFrontEnd : public FrontEnd {
  public:
    void type(std::string_view text);
    void typeKey(KeyPress key);
    void press(std::string_view text, double afterSeconds = 0.0);
    void pressKey(KeyPress key, double afterSeconds = 0.0);

    void setRedirected(bool redirected) { redirected_ = redirected; }
    void setWallClock(WallClock clock) { wallClockAtStart_ = clock; }
    // Called with the screen each time the console is about to wait.
    void onShow(std::function<void(const Screen&)> observer) { observer_ = std::move(observer); }
    // Called each time the console asks for a record file to be kept; it may throw
    // ConsoleError, as a browser's storage that refuses them does.
    void onKeepFiles(std::function<void()> keeper) { keeper_ = std::move(keeper); }

    double elapsedSeconds() const;
    std::size_t scriptedKeysLeft() const { return script_.size(); }

    void show(const Screen& screen) override;
    std::optional<KeyPress> pollKey() override;
    std::optional<KeyPress> waitKey(std::optional<MonoTime> deadline) override;
    MonoTime now() override { return now_; }
    WallClock wallClock() override;
    bool redirected() const override { return redirected_; }
    void keepFile(std::string_view /*name*/) override {
        if (keeper_) keeper_();
    }

    static KeyPress keyFor(char c);

  private:
    struct ScriptedKey {
        KeyPress key;
        bool typedAhead;
        MonoTime delay;  // into the wait, for keys pressed while it runs
    };

    std::deque<ScriptedKey> script_;
    MonoTime now_{0};
    WallClock wallClockAtStart_{12, 0, 0, 0};
    bool redirected_ = false;
    std::function<void(const Screen&)> observer_;
    std::function<void()> keeper_;
};

}  // namespace wex
