// A damaged save file is loaded as it is (the game validates nothing) and must play without
// undefined behaviour: the sanitizer build runs these, and a NaN, an infinity or a huge
// number may reach every room, the town, the bingo hall and the night.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "hardening_run.h"
#include "startup/start_game.h"
#include "support/year_bot_screen.h"

namespace wex::test_support {
namespace {

// Answers the menu, the town and the rooms from lists; every other prompt gets Enter or a
// yes, and a wait for a key gets a key, whatever the damaged numbers make the game do.
class ListPlayer {
  public:
    ListPlayer(HeadlessFrontEnd& keys, std::deque<int> menu, std::deque<int> town)
        : keys_(keys), menu_(std::move(menu)), town_(std::move(town)) {}

    void onShow(const Screen& screen) {
        if (keys_.scriptedKeysLeft() > 0) return;
        if (!screen.cursorVisible()) {
            keys_.pressKey(KeyPress::other(), 5.0);
            return;
        }
        if (promptIs(screen, "WHAT DO YOU WANT TO DO? ")) return answerFrom(menu_, 0);
        if (promptIs(screen, "") && rowIs(screen, screen.cursorRow() - 1, "5. HOME", "")) {
            return answerFrom(town_, 5);
        }
        if (promptIs(screen, "Load game or a new game(L/N)?")) return keys_.press("L\n");
        if (promptIs(screen, "What file do you want to open? ")) return keys_.press("bad\n");
        if (promptIs(screen, "WHAT DO YOU WANT TO EAT? ")) return keys_.press("2\n");
        if (promptIs(screen, "WHAT DO YOU WANT, MAM? ")) return keys_.press("1\n");
        if (promptIs(screen, "HOW MANY?")) return keys_.press("1\n");
        if (promptIs(screen, "? ")) return keys_.press(martVisits_++ % 2 == 0 ? "2\n" : "10\n");
        for (const char* question :
             {"GO TO BED? ", "YOU GOTTA GO! ARE YOU GOING TO GO(YES OR NO)? ",
              "YOU'VE WON ALOT, WANT TO QUIT? TYPE YES IF SO.? "}) {
            if (promptIs(screen, question)) return keys_.press("YES\n");
        }
        keys_.press("\n");
    }

    bool menuDone() const { return menu_.empty(); }

  private:
    // An empty list stops the answers, and so the run, at the main menu; the town goes home.
    void answerFrom(std::deque<int>& list, int whenEmpty) {
        if (list.empty()) {
            if (whenEmpty != 0) keys_.press(std::to_string(whenEmpty) + "\n");
            return;
        }
        keys_.press(std::to_string(list.front()) + "\n");
        list.pop_front();
    }

    HeadlessFrontEnd& keys_;
    std::deque<int> menu_;
    std::deque<int> town_;
    int martVisits_ = 0;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
const float kSignallingNaN = std::bit_cast<float>(std::uint32_t{0x7F800001});
const float kNegativeNaN = std::bit_cast<float>(std::uint32_t{0xFFC00000});

// Every record but health (record 1) holding the value: she lives to see what it does.
std::string everyFieldBut(float health, float value) {
    std::vector<float> values(23, value);
    values[0] = health;
    return saveBytes(values);
}

struct DamagedSave {
    const char* what;
    std::string bytes;
    bool dies;  // at the first turn, from a health that no status names
};

std::vector<DamagedSave> damagedSaves() {
    const std::string whole = everyFieldBut(10, 3);
    return {
        {"empty", "", false},
        {"one byte", "A", true},  // a health of a tiny fraction
        {"cut inside record 5", whole.substr(0, 515), false},
        {"cut inside the last value", whole.substr(0, whole.size() - 2), false},
        {"NaN everywhere but health", everyFieldBut(10, kNaN), false},
        {"signalling NaN", everyFieldBut(10, kSignallingNaN), false},
        {"negative NaN", everyFieldBut(10, kNegativeNaN), false},
        {"infinity", everyFieldBut(10, kInf), false},
        {"minus infinity", everyFieldBut(10, -kInf), false},
        {"the largest float", everyFieldBut(10, kMax), false},
        {"the most negative float", everyFieldBut(10, -kMax), false},
        {"past whole-number floats", everyFieldBut(10, 16777217.0f), false},
        {"ten billion", everyFieldBut(10, 1e10f), false},
        {"a subnormal", everyFieldBut(10, kTiny), false},
        {"fractions", everyFieldBut(10, 2.5f), false},
        {"negative stock", everyFieldBut(10, -7), false},
        {"NaN health", everyFieldBut(kNaN, 3), true},
        {"infinite health", everyFieldBut(kInf, 3), false},  // capped at 10
        {"minus infinite health", everyFieldBut(-kInf, 3), true},
        {"huge health", everyFieldBut(kMax, kMax), false},
        {"fractional health", everyFieldBut(9.5f, 3), true},
        {"random bytes",
         std::string("\xde\xad\xbe\xef\x00\xff\x7f\x80", 8) + std::string(3000, '\xa5'), true},
    };
}

TEST(DamagedSaves, LoadAndPlayTheRoomsTheTownAndANight) {
    for (const DamagedSave& save : damagedSaves()) {
        Sandbox sandbox;
        writeFileBytes("BAD.DAT", save.bytes);
        GameRun run;
        run.console.setScreenMode(12);
        ListPlayer player(run.keys, {1, 2, 3, 4, 6, 7, 5, 1, 3, 4}, {2, 1, 3, 4, 5});
        run.keys.onShow([&](const Screen& screen) {
            run.transcript += screen.output();
            player.onShow(screen);
        });
        const RunEnd end = run.run([&] { startGame(run.state, run.console); });

        if (save.dies) {
            EXPECT_TRUE(end.ended()) << save.what;
            EXPECT_EQ(run.count("DUE TO YOUR POOR HEALTH YOU DIED"), 1u) << save.what;
            EXPECT_EQ(run.count("YOU ARE SLEEPING"), 0u) << save.what;
            continue;
        }
        EXPECT_GE(run.count("\fGRANNY'S STATUS\n"), 1u) << save.what << run.transcript;
        EXPECT_GE(run.count("\fWHERE TO:\n"), 1u) << save.what;
        // She reached the night, and either lived through it to the menus that followed or
        // died of it at the next turn start.
        EXPECT_EQ(run.count("YOU ARE SLEEPING"), 1u) << save.what << run.transcript;
        if (end.ended()) {
            EXPECT_EQ(run.count("DUE TO YOUR POOR HEALTH YOU DIED"), 1u) << save.what;
        } else {
            EXPECT_TRUE(end.scriptRanOut()) << save.what;
            EXPECT_TRUE(player.menuDone()) << save.what;
        }
        EXPECT_EQ(namesHere(), std::vector<std::string>{"BAD.DAT"}) << save.what;
        EXPECT_EQ(fileBytes("BAD.DAT"), save.bytes) << save.what;
    }
}

}  // namespace
}  // namespace wex::test_support
