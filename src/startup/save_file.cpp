#include "startup/save_file.h"

#include <array>

#include "core/console.h"
#include "core/game_state.h"
#include "core/program_end.h"
#include "core/record_file.h"
#include "core/text_input.h"
#include "life/prompts.h"

namespace wex {

namespace {

// Record n of the save file holds the field at index n - 1. Meat and baking soda
// are held twice; loading reads in order, so records 17 and 19 have the last word.
constexpr std::array<float GameState::*, 23> kSaveRecords{
    &GameState::health,          // 1
    &GameState::messFlag,        // 2
    &GameState::napFlag,         // 3
    &GameState::money,           // 4
    &GameState::energyPills,     // 5
    &GameState::bakingSoda,      // 6
    &GameState::crackPills,      // 7
    &GameState::vodka,           // 8
    &GameState::healthDrinks,    // 9
    &GameState::welfareDue,      // 10
    &GameState::meat,            // 11
    &GameState::buttPlugPills,   // 12
    &GameState::happyPills,      // 13
    &GameState::milk,            // 14
    &GameState::cheese,          // 15
    &GameState::bread,           // 16
    &GameState::meat,            // 17
    &GameState::greenStuff,      // 18
    &GameState::bakingSoda,      // 19
    &GameState::mayonnaise,      // 20
    &GameState::daysSinceBingo,  // 21
    &GameState::daysOld,         // 22
    &GameState::bathroom,        // 23
};

constexpr std::string_view kSaveSuffix = ".DAT";

std::array<float, kSaveRecords.size()> savedValues(const GameState& state) {
    std::array<float, kSaveRecords.size()> values{};
    for (std::size_t i = 0; i < kSaveRecords.size(); ++i) values[i] = state.*kSaveRecords[i];
    return values;
}

// A save that cannot be written leaves the old file whole and the game running:
// the player reads why, presses Enter and can save again under another name.
bool writeSaveFile(const GameState& state, Console& console, const std::string& baseName) {
    try {
        console.replaceRecords(saveFileName(baseName), savedValues(state));
        return true;
    } catch (const ConsoleError& error) {
        console.printTextLine(error.what());
        awaitEnter(console, "");
        return false;
    }
}

}  // namespace

std::string saveFileName(const std::string& baseName) {
    return upperCase(baseName) + std::string(kSaveSuffix);
}

bool isSaveFileName(std::string_view hostName) {
    return hostName.ends_with(kSaveSuffix);
}

void saveGame(GameState& state, Console& console) {
    const std::string baseName =
        console.readText("What do you want to save it as", PromptKind::Question);
    if (!writeSaveFile(state, console, baseName)) return;
    if (upperCase(console.readText("Exit(y/n)?")) == "Y") {
        console.endProgram(EndReason::SavedAndLeft, saveFileName(baseName));
    }
}

void loadGame(GameState& state, Console& console, const std::string& baseName) {
    console.openRecordFile(saveFileName(baseName));
    for (std::size_t i = 0; i < kSaveRecords.size(); ++i) {
        state.*kSaveRecords[i] = console.readRecordNumber(static_cast<int>(i) + 1);
    }
    console.closeRecordFile();
}

}  // namespace wex
