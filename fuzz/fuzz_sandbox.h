#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace wex::fuzzing {

inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A directory for the fuzzing process: the game plays in "game", fresh for every input,
// beside "outside", which holds a file nothing may touch.
class FuzzSandbox {
  public:
    static constexpr const char* kCanary = "the game must never write here";

    FuzzSandbox() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "wexhollow-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        root_ = pattern;
        std::filesystem::create_directory(root_ / "outside");
        std::ofstream(root_ / "outside" / "X.DAT", std::ios::binary) << kCanary;
    }
    ~FuzzSandbox() {
        std::error_code ignored;
        std::filesystem::current_path(root_.parent_path(), ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    FuzzSandbox(const FuzzSandbox&) = delete;
    FuzzSandbox& operator=(const FuzzSandbox&) = delete;

    // An empty game directory, the current one until the returned guard goes: libFuzzer
    // reads and writes its corpus by paths relative to where it was started.
    class InGame {
      public:
        explicit InGame(const std::filesystem::path& game)
            : previous_(std::filesystem::current_path()) {
            std::filesystem::remove_all(game);
            std::filesystem::create_directory(game);
            std::filesystem::current_path(game);
        }
        ~InGame() { std::filesystem::current_path(previous_); }
        InGame(const InGame&) = delete;
        InGame& operator=(const InGame&) = delete;

      private:
        std::filesystem::path previous_;
    };
    InGame freshGame() const { return InGame(root_ / "game"); }

    // Whether everything but the game directory is as it was made.
    bool untouched() const {
        int entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(root_)) {
            const auto name = entry.path().filename();
            if (name != "game" && name != "outside") return false;
            ++entries;
        }
        int outside = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(root_ / "outside")) {
            ++outside;
        }
        return entries == 2 && outside == 1 && fileBytes(root_ / "outside" / "X.DAT") == kCanary;
    }

  private:
    std::filesystem::path root_;
};

}  // namespace wex::fuzzing
