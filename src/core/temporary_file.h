#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/file_system.h"

namespace wex {

// A new file in the current directory, beside the file it is to replace, removed again unless
// it is renamed over it. Where the file system allows, it has no name while it is written, so a
// process killed then leaves nothing behind; it is given the hidden name ".<name>.tmp-XXXXXX"
// only for the rename. It holds a lock while it lives, which tells a later save that such a name
// left behind belongs to no living save.
class TemporaryFile {
  public:
    // The file, or nullopt when the directory refuses new files (errno says why): the caller
    // may then write in place. Any other failure throws the console's message.
    static std::optional<TemporaryFile> create(const FileSystem& files,
                                               std::string_view besideName);

    ~TemporaryFile();
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_.get(); }

    // Names the written and flushed file if it has no name yet, closes it (a lost write
    // throws) and renames it over the target.
    void renameOver(const std::string& target);

  private:
    TemporaryFile(const FileSystem& files, UniqueFd fd, std::string prefix, std::string name);

    const FileSystem* files_;
    UniqueFd fd_;
    std::string prefix_;
    std::string name_;  // empty while the file has no name, and once it is renamed
};

// Whether the name is one a save's temporary file may have, beside any file.
bool isTemporaryFileName(std::string_view name);

// Removes what saves of this name left when they died: the hidden names of exactly this name's
// pattern whose file no living save holds locked. A failure only leaves them.
void removeStaleTemporaries(const FileSystem& files, std::string_view besideName);

}  // namespace wex
