/*
 * Plays one bingo visit on a console of its own and hands back what is left of it: the state, how
 * the run ended, the prompts met and the last screen. The same start, seed and answers are meant
 * to give the same visit, so tests can compare the prompts with the texts below.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_state.h"
#include "outings/bingo_visit.h"
#include "outings_prompts.h"
#include "support/console_harness.h"

namespace wex::test_support {

// The prompts of a bingo visit, as the cursor row shows them.
namespace visit_prompts {
// These are compared with whole cursor rows, so spelling and punctuation must match the game's
// output exactly.
inline constexpr std::string_view kGameStart = "A ZERO WILL TAKE ITS PLACE";
inline constexpr std::string_view kNextNumber = "THE NEXT NUMBER IS..";
inline constexpr std::string_view kWon = "YOU WON 50 BUCKS!!";
inline constexpr std::string_view kRivalWon = "MAKE A NOTE TO BEAT THEM UP LATER";
inline constexpr std::string_view kQuitQuestion = "YOU'VE WON ALOT, WANT TO QUIT? TYPE YES IF SO.?";
inline constexpr std::string_view kTired = "HOPE YOU HAVE ENERGY PILLS";
inline constexpr std::string_view kDose = "YOU HAD ENOUGH ENERGY PILLS";
inline constexpr std::string_view kNap = "DIDNT HAVE ENOUGH!!TIME TO NAP!";
inline constexpr std::string_view kGottaGo = "UH OH! GOTTA GO, HOPE YOU HAVE ENOUGH PILLS...";
inline constexpr std::string_view kHeldIn = "HAD ENOUGH PILLS!THAT SHOULD HOLD YA!";
inline constexpr std::string_view kSoiled =
    "HEHE, YOU JUST CRAPPED YOUR PANTS AND HAVE TO GO HOME!";
inline constexpr std::string_view kTooPoor = "YOU DONT HAVE ENOUGH TO PLAY,GO AWAY!";
inline constexpr std::string_view kLowHealth =
    "YOUR HEALTH IS LOW, MAYBE YOU SHOULD GET BETTER FIRST";
}  // namespace visit_prompts

// Plenty of everything: only her health ends the visit.
inline GameState wellStocked(float health) {
    // Designated initializers must follow the order of the fields in GameState; fields not named
    // here keep their defaults.
    return {.health = health,
            .money = 1000,
            .energyPills = 1000,
            .buttPlugPills = 1000,
            .daysSinceBingo = 8};
}

struct Visit {
    GameState after;
    RunEnd end;
    std::vector<Prompt> prompts;
    std::string screenAtEnd;  // trimmed rows, without the empty ones at the bottom

    // With a single line rfind gives npos, and npos + 1 wraps to 0, so the whole text is returned.
    std::string lastLine() const { return screenAtEnd.substr(screenAtEnd.rfind('\n') + 1); }

    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const auto& p : prompts) all.push_back(p.text);
        return all;
    }
    int count(std::string_view text) const {
        int n = 0;
        for (const auto& p : prompts) n += p.text == text;
        return n;
    }
};

inline PromptResponder::Answer enterEverywhere() {
    // An empty string still types Enter; nullopt would let the script run out.
    return [](const Prompt&) { return std::optional<std::string>(""); };
}

inline Visit playVisit(const GameState& start, std::uint32_t seed,
                       PromptResponder::Answer answer = enterEverywhere()) {
    ConsoleHarness h;
    h.console.seedRandom(seed);
    // Declared after the harness so that it is destroyed first: its destructor still uses h.keys.
    PromptResponder responder(h.keys, std::move(answer));
    Visit visit;
    // The visit plays on this copy, so the caller's start state stays unchanged.
    visit.after = start;
    visit.end = h.run([&] { playBingoVisit(visit.after, h.console); });
    visit.prompts = responder.prompts();
    visit.screenAtEnd = h.text();
    // If nothing but newlines is left, npos + 1 is 0 and the text becomes empty.
    visit.screenAtEnd.erase(visit.screenAtEnd.find_last_not_of('\n') + 1);
    return visit;
}

}  // namespace wex::test_support
