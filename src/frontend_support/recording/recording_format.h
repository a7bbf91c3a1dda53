#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/front_end.h"
#include "core/key_press.h"

namespace wex {

// A recording of one game as a small text file, one thing a line (docs/recordings.md):
//
//   wexhollow-recording 2         the format's version
//   program 1.0.0                 the program that made it
//   seed 4711                     the random generator's first state
//   screen 80x25                  the screen the game began on
//   file T.DAT 2820 0000a040...   a record file as it was when the game first opened it
//   key 1520 N                    a key that came 1520 ms into the wait that took it
//   nokey 5000                    a wait that ended after 5000 ms without a key
//   typed enter                   a key that was already pressed when the game looked
//   failed replace T.DAT Disk%20full   an action on a record file that failed, and why
//
// Names and character keys are bytes as the game has them, with a blank, "%", a control byte
// and every byte beyond ASCII written as %XX.

inline constexpr int kRecordingFormatVersion = 2;
// From this version on every failed file action has its line, so an action without one
// succeeded; version 1 said nothing of them.
inline constexpr int kFirstVersionWithFailures = 2;
// Larger than every record the game reads; what a file holds beyond it is not recorded.
inline constexpr std::size_t kLargestRecordedFile = 64 * 1024;

struct RecordedFile {
    std::string name;  // as the game spells it
    std::string bytes;
};

// A record-file action that failed in the recorded game.
struct RecordedFailure {
    FileAction action = FileAction::Open;
    std::string name;     // as the game spells it
    std::string message;  // the console's, one of the file messages
};

struct RecordedEvent {
    enum class Kind { Key, NoKey, Typed, Failed };
    Kind kind = Kind::Key;
    KeyPress key;             // for Key and Typed
    MonoTime intoWait{0};     // for Key and NoKey
    int line = 0;             // where it stands in the recording
    std::size_t failure = 0;  // for Failed: its place in Recording::failures
};

struct Recording {
    int formatVersion = kRecordingFormatVersion;
    std::string programVersion;
    std::uint32_t seed = 0;
    std::vector<RecordedFile> files;
    std::vector<RecordedEvent> events;
    std::vector<RecordedFailure> failures;
};

// A recording that cannot be played: the line that is wrong (from 1) and what is wrong there.
class RecordingRefused : public std::runtime_error {
  public:
    RecordingRefused(int line, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}
    int line() const { return line_; }

  private:
    int line_;
};

class RecordingParser;

// Reads a recording as it comes, a piece at a time, checking each line once it is whole: what
// it holds is the line not yet ended and what the recording keeps, never the whole text.
// Throws RecordingRefused for the first line that is wrong: a damaged or foreign line, a
// header cut short, a last line without its end, a newer format version, a file name the game
// could not use or names twice, a screen this game does not begin on.
class RecordingReader {
  public:
    RecordingReader();
    ~RecordingReader();
    RecordingReader(const RecordingReader&) = delete;
    RecordingReader& operator=(const RecordingReader&) = delete;

    // The next bytes of the recording, cut anywhere.
    void read(std::string_view bytes);
    // The recording, once every byte of it was read.
    Recording finish();

  private:
    std::unique_ptr<RecordingParser> parser_;
    std::string unfinishedLine_;
    int wholeLines_ = 0;
};

// Reads a whole recording held in memory, as RecordingReader does.
Recording parseRecording(std::string_view text);

// The lines of a recording, each ending in "\n".
std::string recordingHeader(std::string_view programVersion, std::uint32_t seed);
std::string fileLine(std::string_view name, std::string_view bytes);
std::string keyLine(KeyPress key, MonoTime intoWait);
std::string noKeyLine(MonoTime intoWait);
std::string typedLine(KeyPress key);
std::string failedLine(FileAction action, std::string_view name, std::string_view message);

}  // namespace wex
