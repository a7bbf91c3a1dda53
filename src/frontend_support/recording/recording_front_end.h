#pragma once

#include <functional>
#include <set>
#include <string>

#include "core/front_end.h"

namespace wex {

// Wraps any front end and writes down, as the game goes, what a replay needs: every key with
// the time it came into the wait that took it, every wait that ended without one, every key
// already pressed, each record file as it was when the game first opened it, and every action
// on a record file that failed, with the console's message. The lines go
// to the writer one at a time, as they happen, so a crash keeps everything up to it.
class RecordingFrontEnd : public FrontEnd {
  public:
    using LineWriter = std::function<void(const std::string& line)>;

    RecordingFrontEnd(FrontEnd& inner, LineWriter writeLine)
        : inner_(inner), writeLine_(std::move(writeLine)) {}

    void show(const Screen& screen) override { inner_.show(screen); }
    std::optional<KeyPress> pollKey() override;
    std::optional<KeyPress> waitKey(std::optional<MonoTime> deadline) override;
    MonoTime now() override { return inner_.now(); }
    WallClock wallClock() override { return inner_.wallClock(); }
    bool redirected() const override { return inner_.redirected(); }
    // A recorded game's saves are real.
    void keepFile(std::string_view name) override { inner_.keepFile(name); }
    void fileAction(FileAction action, std::string_view name,
                    const std::function<void()>& act) override;

  private:
    void keepFirstOpening(std::string_view name);

    FrontEnd& inner_;
    LineWriter writeLine_;
    std::set<std::string, std::less<>> filesSeen_;
};

}  // namespace wex
