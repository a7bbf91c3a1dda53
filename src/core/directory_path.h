#pragma once

#include <string>

namespace wex {

// The current directory as its path names it, so that a directory removed under the running
// game and made again under the same path is where the game's files go once more. The names
// of the game's files stay names in the current directory.
class DirectoryPath {
  public:
    // The current directory's path now; empty where it has none (it was already removed).
    static DirectoryPath ofCurrent();

    // Enters the directory the path names when the current one has been removed; throws the
    // console's message ("Path not found" when nothing is there) when that fails.
    void enterIfRemoved() const;

    const std::string& path() const { return path_; }

  private:
    explicit DirectoryPath(std::string path) : path_(std::move(path)) {}

    std::string path_;
};

}  // namespace wex
