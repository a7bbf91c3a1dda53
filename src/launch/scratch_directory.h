#pragma once

#include <string>
#include <vector>

#include "core/signal_hold.h"
#include "frontend_support/recording/recording_format.h"

namespace wex {

// A fresh private directory under the system's temporary directory ($TMPDIR, or /tmp), laid out
// with a recording's files, for a replay to read and write instead of the player's own files.
// It and everything the replay left in it go when this object does. Throws LaunchError. The
// caller's signal hold, when there is one, must outlive this object: a signal then ends the
// layout between two files (ProgramEnd), and the directory is removed on that way out too.
class ScratchDirectory {
  public:
    ScratchDirectory(const std::string& programName, const std::vector<RecordedFile>& files,
                     const SignalHold* signals);
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return path_; }

  private:
    void removeAll() const;

    std::string path_;
};

}  // namespace wex
