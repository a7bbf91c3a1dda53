#pragma once

#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"
#include "core/game_state.h"
#include "core/program_end.h"
#include "frontends/headless/headless_front_end.h"
#include "support/console_harness.h"
#include "support/file_bytes.h"

namespace wex::test_support {

// Everything under a directory: each path with its kind and bytes (a link with its target),
// so two looks at a tree compare in one assertion.
inline std::map<std::string, std::string> treeOf(const std::filesystem::path& top) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> tree;
    if (!fs::exists(fs::symlink_status(top))) return tree;
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::path& path = it->path();
        const std::string name = fs::relative(path, top).string();
        const auto status = fs::symlink_status(path);
        if (fs::is_symlink(status)) {
            tree[name] = "link to " + fs::read_symlink(path).string();
        } else if (fs::is_directory(status)) {
            tree[name] = "directory";
        } else if (fs::is_regular_file(status)) {
            tree[name] = "file " + fileBytes(path);
        } else {
            tree[name] = "special file";  // a pipe is never read: it would wait for a writer
        }
    }
    return tree;
}

// A sandbox with the game's directory inside it and, beside that, a directory the game has
// no business with: "outside" holds a file that a careless path could reach. The game's
// directory becomes the current directory while the sandbox lives.
class Sandbox {
  public:
    Sandbox() : previous_(std::filesystem::current_path()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "wexhollow-hardening-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        std::filesystem::create_directory(game());
        std::filesystem::create_directory(outside());
        writeFileBytes(outside() / "X.DAT", "not the game's");
        std::filesystem::current_path(game());
    }
    ~Sandbox() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::permissions(game(), std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path game() const { return root_ / "game"; }
    std::filesystem::path outside() const { return root_ / "outside"; }

    // The sandbox as it stands, less the game's own directory.
    std::map<std::string, std::string> around() const {
        auto tree = treeOf(root_);
        for (auto it = tree.begin(); it != tree.end();) {
            it = it->first == "game" || it->first.starts_with("game/") ? tree.erase(it)
                                                                       : std::next(it);
        }
        return tree;
    }

  private:
    std::filesystem::path previous_;
    std::filesystem::path root_;
};

// A headless game that keeps the whole transcript: the text printed, '\n' for a line end
// and '\f' for a cleared screen.
struct GameRun {
    HeadlessFrontEnd keys;
    Console console{keys};
    GameState state;
    std::string transcript;

    GameRun() {
        console.seedRandom(4242);
        keys.onShow([this](const Screen& screen) { transcript += screen.output(); });
    }
    ~GameRun() { keys.onShow(nullptr); }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    RunEnd run(const std::function<void()>& body) {
        try {
            body();
        } catch (const ProgramEnd& end) {
            return RunEnd{RunEnd::Kind::ProgramEnded, end.status};
        } catch (const ScriptExhausted&) {
            return RunEnd{RunEnd::Kind::ScriptRanOut};
        }
        return RunEnd{RunEnd::Kind::Returned};
    }

    std::size_t count(std::string_view text) const {
        std::size_t n = 0;
        for (auto at = transcript.find(text); at != std::string::npos;
             at = transcript.find(text, at + 1)) {
            ++n;
        }
        return n;
    }
};

// The 23 values a save file holds, in record order: meat and baking soda twice.
inline std::vector<float> saveRecords(const GameState& s) {
    return {s.health,         s.messFlag,      s.napFlag,    s.money,        s.energyPills,
            s.bakingSoda,     s.crackPills,    s.vodka,      s.healthDrinks, s.welfareDue,
            s.meat,           s.buttPlugPills, s.happyPills, s.milk,         s.cheese,
            s.bread,          s.meat,          s.greenStuff, s.bakingSoda,   s.mayonnaise,
            s.daysSinceBingo, s.daysOld,       s.bathroom};
}

// A save file's bytes: each value as a little-endian float at the start of its 128-byte
// record, over the old bytes (zeros where there were none), never shorter than before.
inline std::string saveBytes(const std::vector<float>& values, std::string old = {}) {
    const std::size_t length = (values.size() - 1) * 128 + 4;
    if (old.size() < length) old.resize(length, '\0');
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto bits = std::bit_cast<std::uint32_t>(values[i]);
        for (std::size_t b = 0; b < 4; ++b) old[i * 128 + b] = static_cast<char>(bits >> (8 * b));
    }
    return old;
}

// A game just started: the new-game values, a name, the main screen.
inline void startNewGame(GameRun& run, std::string name = "Edna") {
    run.console.setScreenMode(12);
    applyNewGameValues(run.state);
    run.state.playerName = std::move(name);
}

}  // namespace wex::test_support
