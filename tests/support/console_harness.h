#pragma once

#include <functional>
#include <string>

#include "core/console.h"
#include "core/game_state.h"
#include "core/program_end.h"
#include "frontends/headless/headless_front_end.h"
#include "support/temp_dir.h"

namespace wex::test_support {

// How a scripted run ended.
struct RunEnd {
    enum class Kind { ProgramEnded, ScriptRanOut, Returned };
    Kind kind = Kind::Returned;
    int status = 0;                         // the exit status, when the program ended
    EndReason reason = EndReason::Unnamed;  // and why, with its detail
    std::string detail;
    bool ended() const { return kind == Kind::ProgramEnded; }
    bool scriptRanOut() const { return kind == Kind::ScriptRanOut; }
};

// A headless console in its own temporary directory, with a game state beside it.
struct ConsoleHarness {
    TempDir dir;
    HeadlessFrontEnd keys;
    Console console{keys};
    GameState state;

    ConsoleHarness() { console.seedRandom(12345); }

    // Runs until the program ends or the key script runs out.
    RunEnd run(const std::function<void()>& body) {
        try {
            body();
        } catch (const ProgramEnd& end) {
            return RunEnd{RunEnd::Kind::ProgramEnded, end.status, end.reason, end.detail};
        } catch (const ScriptExhausted&) {
            return RunEnd{RunEnd::Kind::ScriptRanOut};
        }
        return RunEnd{RunEnd::Kind::Returned};
    }

    std::string row(int r) const { return console.screen().rowText(r); }
    std::string text() const { return console.screen().text(); }
};

}  // namespace wex::test_support
