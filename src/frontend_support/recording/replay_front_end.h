#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/front_end.h"
#include "frontend_support/recording/recording_format.h"

namespace wex {

// The game went somewhere the recording did not: it waited where the recording has a key
// already pressed or a failed file action, it acted on another file than the recording's
// failure names, or an action failed in the replay's scratch directory that did not fail in
// the recorded game. The message names the recording's line.
class RecordingMismatch : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Plays a recording back around any front end: the keys come from the recording, the screens
// go to the front end. The game's clock is the recording's, so every pause ends as it did; the
// front end waits out each recorded time divided by the speed, or not at all without one.
// Of the front end's own keys only Ctrl+C counts, and ends the replay: at every wait, however
// short. After the last key the replay ends as an input that ran out does, with status 0. A
// record-file action that failed in the recorded game fails the same way here, without
// touching any file.
class ReplayFrontEnd : public FrontEnd {
  public:
    // speed: how many times as fast as recorded; nothing plays every key at once.
    ReplayFrontEnd(FrontEnd& inner, const Recording& recording, std::optional<double> speed)
        : inner_(inner), recording_(recording), speed_(speed) {}

    void show(const Screen& screen) override { inner_.show(screen); }
    std::optional<KeyPress> pollKey() override;
    std::optional<KeyPress> waitKey(std::optional<MonoTime> deadline) override;
    MonoTime now() override { return now_; }
    WallClock wallClock() override { return inner_.wallClock(); }
    bool redirected() const override { return inner_.redirected(); }
    // keepFile stays the default that does nothing: a replay's saves live and die in its
    // scratch directory, and must not reach the player's lasting storage.
    void fileAction(FileAction action, std::string_view name,
                    const std::function<void()>& act) override;

  private:
    void endOnBreakOrSignal();
    const RecordedEvent* nextEvent() const;
    const RecordedFailure* nextFailure() const;
    // The recorded failure in place of the action, which must be the one that failed.
    [[noreturn]] void answerWith(const RecordedFailure& failure, FileAction action,
                                 std::string_view name);
    std::string whereNext() const;
    void waitOut(MonoTime recorded);

    FrontEnd& inner_;
    const Recording& recording_;
    std::optional<double> speed_;
    std::size_t next_ = 0;
    MonoTime now_{0};
};

}  // namespace wex
