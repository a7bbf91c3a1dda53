#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/screen.h"
#include "support/console_harness.h"
#include "support/file_bytes.h"
#include "support/state_text.h"

namespace wex::test_support {

// A scripted start-up in its own temporary directory. It keeps everything the
// player saw in order ('\n' for a line end, '\f' for a cleared screen) and a
// copy of the screen at every wait, but for the keys of an answer being typed.
class StartupRun {
  public:
    ConsoleHarness h;
    HeadlessFrontEnd& keys = h.keys;
    Console& console = h.console;
    GameState& state = h.state;
    std::string transcript;
    std::vector<Screen> waits;

    StartupRun() {
        keys.onShow([this](const Screen& screen) {
            transcript += screen.output();
            const bool typingAnAnswer = screen.cursorVisible() && keys.scriptedKeysLeft() > 0;
            if (!typingAnAnswer) waits.push_back(screen);
        });
    }
    ~StartupRun() { keys.onShow(nullptr); }
    StartupRun(const StartupRun&) = delete;
    StartupRun& operator=(const StartupRun&) = delete;

    RunEnd run(const std::function<void()>& body) { return h.run(body); }

    // The row as the last wait showed it, trailing blanks removed.
    std::string shownRow(int r) const { return trimmed(waits.back().rowText(r)); }
    std::string row(int r) const { return trimmed(h.row(r)); }

    std::size_t countInTranscript(std::string_view text) const {
        std::size_t count = 0;
        for (auto at = transcript.find(text); at != std::string::npos;
             at = transcript.find(text, at + 1)) {
            ++count;
        }
        return count;
    }

    std::filesystem::path file(std::string_view name) const { return h.dir.path() / name; }

    // The names in the game's directory, sorted.
    std::vector<std::string> directoryNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(h.dir.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string trimmed(std::string line) {
        line.erase(line.find_last_not_of(' ') + 1);
        return line;
    }
};

// The fields the save file holds, record 1 first; meat and baking soda twice.
inline constexpr std::array<float GameState::*, 23> kRecordFields{
    &GameState::health,     &GameState::messFlag,    &GameState::napFlag,
    &GameState::money,      &GameState::energyPills, &GameState::bakingSoda,
    &GameState::crackPills, &GameState::vodka,       &GameState::healthDrinks,
    &GameState::welfareDue, &GameState::meat,        &GameState::buttPlugPills,
    &GameState::happyPills, &GameState::milk,        &GameState::cheese,
    &GameState::bread,      &GameState::meat,        &GameState::greenStuff,
    &GameState::bakingSoda, &GameState::mayonnaise,  &GameState::daysSinceBingo,
    &GameState::daysOld,    &GameState::bathroom,
};

inline constexpr std::size_t kRecordLength = 128;
inline constexpr std::size_t kNewSaveFileLength = 22 * kRecordLength + 4;

inline std::vector<float> savedNumbers(const GameState& state) {
    std::vector<float> values;
    for (auto member : kRecordFields) values.push_back(state.*member);
    return values;
}

// A float as a save file stores it: IEEE 754 single, least significant byte first.
inline std::string floatBytes(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(bits >> shift));
    return bytes;
}

inline float floatAt(std::string_view bytes, std::size_t offset) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t at = offset + static_cast<std::size_t>(i);
        const auto byte = at < bytes.size() ? static_cast<std::uint8_t>(bytes[at]) : 0u;
        bits |= static_cast<std::uint32_t>(byte) << (8 * i);
    }
    return std::bit_cast<float>(bits);
}

// The values at the starts of records 1, 2, ..., the gaps zero, as short as it can be.
inline std::string recordFileBytes(std::span<const float> values) {
    std::string bytes((values.size() - 1) * kRecordLength + 4, '\0');
    for (std::size_t i = 0; i < values.size(); ++i) {
        bytes.replace(i * kRecordLength, 4, floatBytes(values[i]));
    }
    return bytes;
}

// Record 1 holding a text: its 16-bit little-endian length, then its bytes.
inline std::string textRecordBytes(std::string_view text) {
    std::string bytes;
    bytes.push_back(static_cast<char>(text.size() & 0xFF));
    bytes.push_back(static_cast<char>(text.size() >> 8));
    bytes += text;
    return bytes;
}

}  // namespace wex::test_support
