#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

#include "frontend_support/recording/recording_format.h"

namespace wex {

// The file --record writes, line by line as the game goes, each line in one write, so a crash
// keeps every line before it. A write that fails stops the recording, never the game; the
// program says so when the game is over. An old file of that name keeps its content until the
// first line is written, so a launch refused after the file was opened loses nothing. A plain
// file is locked while the game records to it, so a second game cannot mix its lines in.
class RecordingWriter {
  public:
    // Throws LaunchError when the file cannot be made or another game is recording to it.
    RecordingWriter(const std::string& programName, const std::string& path);
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // Once in the game's directory: refuses (LaunchError, and a file it made removed) a
    // recording that is one of the files the game reads or writes there, under any path to it.
    void refuseGameFile(const std::string& programName);

    void writeLine(const std::string& line);
    // One line for standard error when a write failed.
    const std::optional<std::string>& failure() const { return failure_; }

  private:
    std::string path_;
    int fd_ = -1;
    // Where the path was given, while a file it made may have to be removed again.
    int startDirectory_ = -1;
    void stop(int error);

    bool begun_ = false;
    bool regularFile_ = false;
    off_t wholeBytes_ = 0;  // the lines written whole, in bytes and in lines
    std::ptrdiff_t wholeLines_ = 0;
    std::optional<std::string> failure_;
};

// Reads and checks the recording --replay names; throws LaunchError with the line that is
// wrong.
Recording readRecordingFile(const std::string& programName, const std::string& path);

}  // namespace wex
