#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "support/console_harness.h"

namespace wex::test_support {

// The main menu's question as it stands on the screen.
inline constexpr const char* kMenuPrompt = "WHAT DO YOU WANT TO DO?";

// One wait the player met: a line input, or a pause that waits for a key or a time.
struct LifeWait {
    bool lineInput = false;
    std::string row;       // the row the cursor stands on, trailing blanks removed
    std::string screen;    // the whole screen as Screen::text() gives it, less the empty rows below
    std::string output;    // what was printed since the wait before: '\n' ends a line, '\f' clears
    double startedAt = 0;  // seconds on the virtual clock

    // The output since the screen was last cleared, the clear left out.
    std::string outputSinceClear() const {
        const auto clear = output.rfind('\f');
        return clear == std::string::npos ? output : output.substr(clear + 1);
    }
};

// A game on the main screen with a player who answers each line input in turn
// from a list, only when it is asked, and a log of every wait on the way.
// Pauses are never answered: a timed one runs out on the virtual clock.
class LifeScenario {
  public:
    ConsoleHarness h;
    GameState& state = h.state;
    Console& console = h.console;
    HeadlessFrontEnd& keys = h.keys;

    LifeScenario() {
        console.setScreenMode(12);
        keys.onShow([this](const Screen& screen) { logWait(screen); });
    }
    ~LifeScenario() { keys.onShow(nullptr); }
    LifeScenario(const LifeScenario&) = delete;
    LifeScenario& operator=(const LifeScenario&) = delete;

    // The state a new game starts from, with a name for the credits.
    void startNewGame(std::string name = "EDNA") {
        applyNewGameValues(state);
        state.playerName = std::move(name);
    }

    void answer(const std::vector<std::string>& answers) {
        answers_.insert(answers_.end(), answers.begin(), answers.end());
    }

    template <typename Body>
    RunEnd run(Body&& body) {
        return h.run(std::forward<Body>(body));
    }

    const std::vector<LifeWait>& waits() const { return waits_; }

    // The rows of the line inputs in the order they were asked.
    std::vector<std::string> inputRows() const {
        std::vector<std::string> rows;
        for (const LifeWait& wait : waits_) {
            if (wait.lineInput) rows.push_back(wait.row);
        }
        return rows;
    }

    // The first line input whose row starts with the text; nullptr when none did.
    const LifeWait* inputStartingWith(std::string_view start) const {
        for (const LifeWait& wait : waits_) {
            if (wait.lineInput && wait.row.starts_with(start)) return &wait;
        }
        return nullptr;
    }

    bool asked(std::string_view start) const { return inputStartingWith(start) != nullptr; }

    std::string row(int r) const { return trimmed(h.row(r)); }

    static std::string trimmed(std::string line) {
        line.erase(line.find_last_not_of(' ') + 1);
        return line;
    }

  private:
    void logWait(const Screen& screen) {
        const bool lineInput = screen.cursorVisible();
        // Keys still scripted belong to the answer being typed.
        if (lineInput && keys.scriptedKeysLeft() > 0) return;
        std::string shown = screen.text();
        shown.erase(shown.find_last_not_of('\n') + 1);
        waits_.push_back(LifeWait{lineInput, trimmed(screen.rowText(screen.cursorRow())),
                                  std::move(shown), screen.output(), keys.elapsedSeconds()});
        if (lineInput && !answers_.empty()) {
            keys.type(answers_.front() + "\n");
            answers_.pop_front();
        }
    }

    std::deque<std::string> answers_;
    std::vector<LifeWait> waits_;
};

}  // namespace wex::test_support
