#pragma once

#include <span>
#include <string>
#include <string_view>

namespace wex {

// A file of 128-byte records, each holding one value at its start: a 4-byte
// little-endian IEEE 754 single, or a text as a 16-bit little-endian length and
// its bytes. Every read and write goes to the file at once; the file is never
// truncated, and bytes past its end read as 0.
//
// Failures throw ConsoleError with the console's message ("Bad file name",
// "Disk full", "Bad record length", ...).
class RecordFile {
  public:
    static constexpr int kRecordLength = 128;
    static constexpr int kLongestText = kRecordLength - 2;

    // Opens for reading and writing, creating the file empty when it is missing;
    // falls back to write-only, then read-only, when that is refused.
    explicit RecordFile(std::string_view name);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    float readNumber(int record) const;
    std::string readText(int record) const;
    void write(int record, float value);
    void write(int record, std::string_view text);

    const std::string& name() const { return name_; }

  private:
    std::string name_;
    int fd_ = -1;
};

// A name typed by the player names a file in the current directory and nothing
// else: a path separator, ".", "..", a control byte or a name too long for the
// file system throws ConsoleError("Bad file name").
void checkFileName(std::string_view name);

// The name a file has on the host for a name the game uses: checked as above, then spelled in
// UTF-8, so "CAF\x82.DAT" (an e with an acute accent in code page 437) is "CAFé.DAT" in the
// directory, and is found again under that spelling. A name whose spelling is too long for the
// file system throws ConsoleError("Bad file name") too.
std::string hostFileName(std::string_view name);

// Writes the numbers into records 1, 2, ... of the named file in one step: the
// complete new content (the old file's bytes with those values replaced, or a new
// file) goes to a temporary file beside it, is flushed and renamed over the name.
// On failure the old file is untouched and ConsoleError says why. An old file too
// long to copy (unless the file system shares its bytes), or one in a directory
// where no temporary file may be made, takes the values in place in one write.
void replaceNumberRecords(std::string_view name, std::span<const float> values);

}  // namespace wex
