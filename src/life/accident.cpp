#include "life/accident.h"

#include <array>
#include <string_view>

#include "core/console.h"
#include "core/game_state.h"
#include "life/prompts.h"

namespace wex {

namespace {

constexpr float kAccidentHealthCost = 3;

// What is left once the bladder is empty again.
enum class Aftermath {
    FreshDiaper,  // at home she changes at once
    MessAtHome,   // from the hall she goes home, and the next turn cleans her up
};

struct AccidentScene {
    bool clearsScreen;
    std::array<std::string_view, 4> lines;  // shown before the Enter prompt; unused ones stay empty
    std::string_view enterPrompt;
    Aftermath aftermath;
};

// One scene for each AccidentPlace, in its order.
// clang-format off
constexpr std::array<AccidentScene, 3> kScenes{{
    {true,
     {"YOU JUST CRAPPED YOUR PANTS!!!!!!",
      "SQUISHY, YOUR HEALTH ALSO JUST WENT WAY DOWN"},
     "PRESS ENTER", Aftermath::FreshDiaper},
    {true,
     {"EWW, THE DOG LEFT A MESS IN YOUR BED!",
      "**SNIFF SNIFF**, NO WAIT THAT WAS YOU",
      "NEXT TIME YOU HAVE HIGH BATHROOM, GO BEFORE",
      "YOU SLEEP. YOUR HEALTH JUST WENT WAY DOWN."},
     "PRESS ENTER", Aftermath::FreshDiaper},
    {false,
     {"UH OH! NOT ENOUGH!"},
     "HEHE, YOU JUST CRAPPED YOUR PANTS AND HAVE TO GO HOME!", Aftermath::MessAtHome},
}};
// clang-format on

}  // namespace

void haveAccident(GameState& state, Console& console, AccidentPlace place) {
    const AccidentScene& scene = kScenes[static_cast<std::size_t>(place)];
    if (scene.clearsScreen) console.clearScreen();
    for (std::string_view line : scene.lines) {
        if (!line.empty()) console.printTextLine(line);
    }
    state.health -= kAccidentHealthCost;
    awaitEnter(console, scene.enterPrompt);
    state.bathroom = 0;
    if (scene.aftermath == Aftermath::FreshDiaper) {
        state.bathroomStatus = kFreshDiaperStatus;
    } else {
        state.messFlag = 1;
    }
}

}  // namespace wex
