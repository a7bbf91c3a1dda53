#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "outings/town.h"
#include "outings_prompts.h"
#include "support/console_harness.h"

namespace wex::test_support {

inline const std::vector<std::string> kTownMenu = {
    "WHERE TO:",    "1. PHARMACY",           "2. WELFARE OFFICE",
    "3. MINI MART", "4. 24 HOUR BINGO HALL", "5. HOME",
};

inline const std::vector<std::string> kMartMenu = {
    "WHAT ARE YOU GOING TO BUY",
    "1. VODKA (50$)",
    "2. HEALTH DRINKS (4$)",
    "3. MILK (4$)",
    "4. CHEESE (4$)",
    "5. BREAD (4$)",
    "6. MEAT (4$)",
    "7. GREEN STUFF (4$)",
    "8. BAKING SODA (2$)",
    "9. MAYONASE (4$)",
    "10. TO EXIT",
};

inline std::vector<std::string> topRows(const Prompt& p, std::size_t n) {
    std::vector<std::string> rows;
    for (std::size_t r = 1; r <= n; ++r) rows.push_back(p.rowTrimmed(static_cast<int>(r)));
    return rows;
}

inline bool isTownMenu(const Prompt& p) {
    return p.text.empty() && topRows(p, 6) == kTownMenu;
}
inline bool isMart(const Prompt& p) {
    return p.text == "?" && topRows(p, 11) == kMartMenu;
}
inline bool isPharmacy(const Prompt& p) {
    return p.text == "WHAT DO YOU WANT, MAM?" && p.rowTrimmed(5) == "5. LEAVE";
}

// What each prompt of a town visit was, in a word.
inline std::vector<std::string> kinds(const std::vector<Prompt>& prompts) {
    std::vector<std::string> all;
    for (const auto& p : prompts) {
        all.push_back(isTownMenu(p)   ? "town"
                      : isMart(p)     ? "mart"
                      : isPharmacy(p) ? "pharmacy"
                                      : p.text);
    }
    return all;
}

// A game state in town, with the prompts of each outing kept.
class TownFixture : public testing::Test {
  protected:
    struct Outing {
        RunEnd end;
        std::vector<Prompt> prompts;
    };

    // Goes to town and answers its prompts in turn; the script ends with the answers.
    // watch, if given, sees each prompt before it is answered, with the state as it is then.
    Outing goToTownAnswering(std::vector<std::string> answers,
                             std::function<void(const Prompt&)> watch = {}) {
        auto inTurn = PromptResponder::inTurn(std::move(answers));
        PromptResponder responder(h.keys, [&](const Prompt& p) {
            if (watch) watch(p);
            return inTurn(p);
        });
        Outing outing;
        outing.end = h.run([&] { goToTown(state, h.console); });
        outing.prompts = responder.prompts();
        return outing;
    }

    ConsoleHarness h;
    GameState& state = h.state;
};

}  // namespace wex::test_support
