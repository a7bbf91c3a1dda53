/*
 * Writes a game's events as lines of text and reads such text back into a checked Recording. Bytes
 * enter through RecordingReader::read, which cuts them into whole lines and hands each, numbered
 * from 1, to RecordingParser. The parser takes the four header lines by position and finds the
 * reader for a later line by its first word and word count. The first line that fails a check
 * throws RecordingRefused, and finish moves the result out, so a reader serves one recording. The
 * line writers at the end share the word tables and the escaping with the parser, so a change to
 * either side of the format needs its match on the other.
 */
#include "frontend_support/recording/recording_format.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <set>
#include <utility>

#include "core/decimal_text.h"
#include "core/file_errors.h"
#include "core/program_end.h"
#include "core/random_generator.h"
#include "core/record_file.h"
#include "core/screen.h"

namespace wex {

namespace {

constexpr std::string_view kMagic = "wexhollow-recording";
// All the waits of a recording together, some 17 years: the replay's clock, and each wait
// stretched by the slowest speed, stay far inside the nanosecond clock's range.
constexpr std::int64_t kLongestRecordedMilliseconds = std::int64_t{1} << 39;
// File bytes are written in lower case and the %XX escapes in upper case; hexValue takes both, so
// reading does not depend on the case.
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kUpperHexDigits = "0123456789ABCDEF";

// A word of the format and what it stands for.
template <class Value>
struct Named {
    std::string_view name;
    Value value;
};
// No word here can be mistaken for a character key: a character is written as one byte or as three
// (%XX), and the shortest word has five letters.
constexpr std::array<Named<KeyKind>, 5> kNamedKeys{{{"enter", KeyKind::Enter},
                                                    {"backspace", KeyKind::Backspace},
                                                    {"escape", KeyKind::Escape},
                                                    {"break", KeyKind::Break},
                                                    {"other", KeyKind::Other}}};

constexpr std::array<Named<FileAction>, 4> kNamedActions{{{"open", FileAction::Open},
                                                          {"read", FileAction::Read},
                                                          {"write", FileAction::Write},
                                                          {"replace", FileAction::Replace}}};

// The blank is left out because fieldsOf splits a line at blanks, the control bytes because one of
// them ends the line, and "%" because it opens an escape. An escaped name or message is therefore
// always a single field: "Disk full" becomes "Disk%20full".
bool standsForItself(unsigned char byte) {
    return byte > 0x20 && byte < 0x7F && byte != '%';
}

std::string escaped(std::string_view bytes) {
    std::string text;
    for (const unsigned char byte : bytes) {
        if (standsForItself(byte)) {
            text.push_back(static_cast<char>(byte));
        } else {
            text += '%';
            text += kUpperHexDigits[byte >> 4];
            text += kUpperHexDigits[byte & 0x0F];
        }
    }
    return text;
}

// A piece of the recording as a refusal quotes it. The recording may come from anyone, so a
// byte that is not printable ASCII shows as %XX and never reaches the terminal as it is.
std::string quoted(std::string_view text) {
    // The limit counts bytes of the text, not characters shown: 40 control bytes come out as 120
    // characters, and a text of 41 bytes gets the dots. A "%" is printable and stays bare, so a
    // quote is for reading only and cannot be turned back into the bytes.
    constexpr std::size_t kLongestQuote = 40;
    std::string shown = "'";
    for (const unsigned char byte : text.substr(0, kLongestQuote)) {
        if (byte >= 0x20 && byte < 0x7F) {
            shown.push_back(static_cast<char>(byte));
        } else {
            shown += escaped(std::string_view(reinterpret_cast<const char*>(&byte), 1));
        }
    }
    return shown + (text.size() > kLongestQuote ? "...'" : "'");
}

std::string hex(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const unsigned char byte : bytes) {
        text += kHexDigits[byte >> 4];
        text += kHexDigits[byte & 0x0F];
    }
    return text;
}

// A kind that is not in kNamedKeys is written as its byte, so a new kind without a character needs
// a word in the table, or it would be read back as a character key.
std::string keyName(KeyPress key) {
    for (const Named<KeyKind>& named : kNamedKeys) {
        if (named.value == key.kind) return std::string(named.name);
    }
    return escaped(std::string_view(reinterpret_cast<const char*>(&key.byte), 1));
}

std::string_view actionName(FileAction action) {
    for (const Named<FileAction>& named : kNamedActions) {
        if (named.value == action) return named.name;
    }
    // An action missing from the table leaves an empty word in its line, which readFailure refuses
    // as no action on a record file.
    return {};
}

// Cuts off the part below a millisecond: a wait of 1.9 ms is recorded as 1.
long long milliseconds(MonoTime time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time).count();
}

std::optional<int> hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// The reverse of escaped, and strict about it: a bare byte that escaped would have written as %XX
// makes the whole text invalid. An escape that was not needed is accepted, so "%41" and "A" both
// give "A". An empty text gives an empty string, not a failure, so callers that need a byte check
// for it.
std::optional<std::string> unescaped(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte != '%') {
            if (!standsForItself(byte)) return std::nullopt;
            bytes.push_back(text[i]);
            continue;
        }
        // Both digits must lie inside the text: in "%4" i + 2 is 2, which equals the size, and the
        // escape is refused before text[i + 2] is read.
        if (i + 2 >= text.size()) return std::nullopt;
        const auto high = hexValue(text[i + 1]);
        const auto low = hexValue(text[i + 2]);
        if (!high || !low) return std::nullopt;
        bytes.push_back(static_cast<char>(*high * 16 + *low));
        i += 2;
    }
    return bytes;
}

// An empty text gives an empty string, which is how a file of no bytes reads back.
std::optional<std::string> unhexed(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto high = hexValue(text[i]);
        const auto low = hexValue(text[i + 1]);
        if (!high || !low) return std::nullopt;
        bytes.push_back(static_cast<char>(*high * 16 + *low));
    }
    return bytes;
}

// Each blank ends a field, so two blanks in a row or one at the end make an empty field: "file
// T.DAT 0 " has four fields, the last one empty, as fileLine writes an empty file. There is always
// at least one field, even for an empty line, so fields[0] may be read unchecked. The fields are
// views into the line and last only as long as it does.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t blank = line.find(' ', start);
        fields.push_back(line.substr(start, blank - start));
        if (blank == std::string_view::npos) return fields;
        start = blank + 1;
    }
}

}  // namespace

// Checks the lines one by one, in order, and keeps what the replay needs of them.
class RecordingParser {
  public:
    void readLine(int line, std::string_view text) {
        if (line == 1) {
            readFormatLine(text);
        } else if (line == 2) {
            readProgramVersion(headerValue(2, "program", text));
        } else if (line == 3) {
            readSeed(headerValue(3, "seed", text));
        } else if (line == kHeaderLines) {
            checkScreen(headerValue(kHeaderLines, "screen", text));
        } else {
            readEvent(line, text);
        }
    }

    Recording finish(int lines) {
        if (lines == 0) refuse(1, "not a Wexhollow recording");
        if (lines < kHeaderLines) {
            refuse(lines + 1, "the recording ends before its header is complete");
        }
        return std::move(recording_);
    }

  private:
    static constexpr int kHeaderLines = 4;

    using Fields = std::vector<std::string_view>;
    // A kind of line after the header: its first word, how many words it has, what reads it,
    // and what it is, as a refusal of a line of no kind names it.
    struct LineKind {
        std::string_view word;
        // Counts the first word too. The reader indexes fields up to words - 1 without a check of
        // its own, so this number must cover every field it uses.
        std::size_t words;
        void (RecordingParser::*read)(int line, const Fields& fields);
        std::string_view meaning;
    };
    static const std::array<LineKind, 5> kLineKinds;

    [[noreturn]] static void refuse(int line, const std::string& what) {
        throw RecordingRefused(line, what);
    }

    void readFormatLine(std::string_view text) {
        const Fields fields = fieldsOf(text);
        if (fields.size() != 2 || fields[0] != kMagic) refuse(1, "not a Wexhollow recording");
        const auto version = readWholeNumber<int>(fields[1], 1 << 30);
        if (!version || *version < 1) refuse(1, "not a Wexhollow recording");
        // With version 2 as the newest, 3 is refused here as newer, while 0 was already refused
        // above as no recording at all.
        if (*version > kRecordingFormatVersion) {
            refuse(1, "made by a newer recording format (version " + std::to_string(*version) +
                          "); this program reads version " +
                          std::to_string(kRecordingFormatVersion) + " and older");
        }
        recording_.formatVersion = *version;
    }

    // The word must be followed by a blank, so "seeds 1" does not pass for "seed". The value is
    // the rest of the line, blanks included, and may be empty; the callers judge it.
    static std::string_view headerValue(int line, std::string_view word, std::string_view text) {
        if (!text.starts_with(word) || text.size() <= word.size() || text[word.size()] != ' ') {
            refuse(line, "expected '" + std::string(word) + " ...'");
        }
        return text.substr(word.size() + 1);
    }

    void readProgramVersion(std::string_view value) {
        if (value.empty()) refuse(2, "the program's version is missing");
        recording_.programVersion = std::string(value);
    }

    void readSeed(std::string_view value) {
        const auto seed = readWholeNumber<std::uint32_t>(value, RandomGenerator::kLargestSeed);
        if (!seed) refuse(3, "the seed is not a whole number from 0 to 16777215");
        recording_.seed = *seed;
    }

    static void checkScreen(std::string_view value) {
        const Screen start;
        const std::string expected =
            std::to_string(start.columns()) + "x" + std::to_string(start.rows());
        if (value != expected) {
            refuse(kHeaderLines, "the game began on a " + quoted(value) +
                                     " screen; this game begins on " + expected);
        }
    }

    MonoTime intoWait(int line, std::string_view text) {
        const auto ms =
            readWholeNumber<std::int64_t>(text, std::numeric_limits<std::int64_t>::max());
        if (!ms) refuse(line, quoted(text) + " is not a number of milliseconds");
        // Compares with what is left of the limit instead of adding first, since a wait near the
        // largest 64-bit number would overflow the sum. The total never passes the limit, so the
        // difference is never negative.
        if (*ms > kLongestRecordedMilliseconds - recordedMilliseconds_) {
            refuse(line, "the waits add up to more than " +
                             std::to_string(kLongestRecordedMilliseconds) + " milliseconds");
        }
        recordedMilliseconds_ += *ms;
        return std::chrono::milliseconds(*ms);
    }

    // The words are tried first, then a single byte, bare or escaped: "enter" is the Enter key,
    // "e" the letter and "%20" the blank. Two characters that form no word, such as "ab", are
    // refused.
    static KeyPress key(int line, std::string_view text) {
        for (const Named<KeyKind>& named : kNamedKeys) {
            if (text == named.name) return {named.value, 0};
        }
        const auto bytes = unescaped(text);
        if (!bytes || bytes->size() != 1) refuse(line, quoted(text) + " is not a key");
        return KeyPress::character(static_cast<std::uint8_t>((*bytes)[0]));
    }

    void readEvent(int line, std::string_view text) {
        const Fields fields = fieldsOf(text);
        // Word and count must both match, so "key 1520" without its key is refused as a line of no
        // kind.
        for (const LineKind& kind : kLineKinds) {
            if (fields[0] == kind.word && fields.size() == kind.words) {
                return (this->*kind.read)(line, fields);
            }
        }
        refuse(line, quoted(text) + " is not " + lineKindsNamed());
    }

    // "a key, a wait without a key, ... or a file"
    static std::string lineKindsNamed() {
        std::string named;
        for (std::size_t i = 0; i < kLineKinds.size(); ++i) {
            if (i > 0) named += i + 1 == kLineKinds.size() ? " or " : ", ";
            named += kLineKinds[i].meaning;
        }
        return named;
    }

    // The key is checked before the time, so a line wrong in both is refused for its key.
    void readKey(int line, const Fields& fields) {
        const KeyPress pressed = key(line, fields[2]);
        recording_.events.push_back(
            {RecordedEvent::Kind::Key, pressed, intoWait(line, fields[1]), line});
    }

    void readNoKey(int line, const Fields& fields) {
        recording_.events.push_back(
            {RecordedEvent::Kind::NoKey, KeyPress::other(), intoWait(line, fields[1]), line});
    }

    void readTyped(int line, const Fields& fields) {
        recording_.events.push_back(
            {RecordedEvent::Kind::Typed, key(line, fields[1]), MonoTime{0}, line});
    }

    void readFile(int line, const Fields& fields) {
        const std::string_view nameText = fields[1];
        const std::string_view sizeText = fields[2];
        const auto name = unescaped(nameText);
        if (!name || !usableName(*name)) {
            refuse(line, quoted(nameText) + " is not a name the game can use");
        }
        // Compares the decoded names, so the same name spelled once with an escape and once
        // without still counts as a second copy.
        if (fileNames_.contains(*name)) refuse(line, "a second copy of " + quoted(nameText));
        const auto size = readWholeNumber<std::size_t>(sizeText, kLargestRecordedFile);
        if (!size) refuse(line, quoted(sizeText) + " is not a file size the game reads");
        auto bytes = unhexed(fields[3]);
        // The size in the line guards against damaged hex: "2 00a0" agrees, "3 00a0" is refused.
        if (!bytes || bytes->size() != *size) {
            refuse(line, "the file's bytes are not " + std::to_string(*size) + " bytes in hex");
        }
        fileNames_.insert(*name);
        recording_.files.push_back({*name, std::move(*bytes)});
    }

    void readFailure(int line, const Fields& fields) {
        const std::string_view actionText = fields[1];
        const std::string_view nameText = fields[2];
        const std::string_view messageText = fields[3];
        if (recording_.formatVersion < kFirstVersionWithFailures) {
            refuse(line, "a failed file action in a recording of version " +
                             std::to_string(recording_.formatVersion));
        }
        const auto action =
            std::find_if(kNamedActions.begin(), kNamedActions.end(),
                         [&](const Named<FileAction>& named) { return named.name == actionText; });
        if (action == kNamedActions.end()) {
            refuse(line, quoted(actionText) + " is not an action on a record file");
        }
        const auto name = unescaped(nameText);
        // Unlike readFile, this does not ask for a usable name, since an action may have failed
        // for the very reason that the console refuses the name.
        if (!name || name->empty()) refuse(line, quoted(nameText) + " is not a file name");
        const auto message = unescaped(messageText);
        if (!message || !isFileErrorMessage(*message)) {
            refuse(line, quoted(messageText) + " is not a message of a failed file action");
        }
        // The event stores the place its failure is about to take, so it must be added before the
        // failure: the first one gets 0 while the list is still empty.
        recording_.events.push_back({RecordedEvent::Kind::Failed, KeyPress::other(), MonoTime{0},
                                     line, recording_.failures.size()});
        recording_.failures.push_back({action->value, *name, *message});
    }

    // hostFileName is called only for its refusal, and its result is dropped. Only a ConsoleError
    // means an unusable name; any other exception goes on to the caller.
    static bool usableName(const std::string& name) {
        try {
            hostFileName(name);
            return true;
        } catch (const ConsoleError&) {
            return false;
        }
    }

    Recording recording_;
    std::set<std::string> fileNames_;
    // The sum of the waits accepted so far, from 0 to kLongestRecordedMilliseconds.
    std::int64_t recordedMilliseconds_ = 0;
};

// The order here is the order in which a refusal lists the kinds.
const std::array<RecordingParser::LineKind, 5> RecordingParser::kLineKinds{{
    {"key", 3, &RecordingParser::readKey, "a key"},
    {"nokey", 2, &RecordingParser::readNoKey, "a wait without a key"},
    {"typed", 2, &RecordingParser::readTyped, "a key typed ahead"},
    {"file", 4, &RecordingParser::readFile, "a file"},
    {"failed", 4, &RecordingParser::readFailure, "a failed file action"},
}};

RecordingReader::RecordingReader() : parser_(std::make_unique<RecordingParser>()) {}

// Defined here, where RecordingParser is complete: the header only declares it, and unique_ptr
// needs the whole type to delete it.
RecordingReader::~RecordingReader() = default;

// Only the new bytes are searched for a line's end, so a long line costs its length once.
void RecordingReader::read(std::string_view bytes) {
    for (;;) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            unfinishedLine_.append(bytes);
            return;
        }
        std::string_view line = bytes.substr(0, end);
        // A line that came in pieces is joined first: after "key 15" and then "20 N\n", the parser
        // sees "key 1520 N".
        if (!unfinishedLine_.empty()) {
            unfinishedLine_.append(line);
            line = unfinishedLine_;
        }
        parser_->readLine(++wholeLines_, line);
        // Cleared only after readLine returns, because line may be a view into this string.
        unfinishedLine_.clear();
        bytes.remove_prefix(end + 1);
    }
}

Recording RecordingReader::finish() {
    if (!unfinishedLine_.empty()) {
        // Leftover bytes belong to the line after the last whole one, hence the + 1.
        throw RecordingRefused(wholeLines_ + 1, "the line is cut short (no line end)");
    }
    return parser_->finish(wholeLines_);
}

Recording parseRecording(std::string_view text) {
    RecordingReader reader;
    reader.read(text);
    return reader.finish();
}

// The version goes in unescaped, as the reader takes the rest of its line whole; it must not be
// empty or hold a line end. The screen size comes from a fresh Screen, just as checkScreen takes
// it.
std::string recordingHeader(std::string_view programVersion, std::uint32_t seed) {
    const Screen start;
    return std::string(kMagic) + " " + std::to_string(kRecordingFormatVersion) + "\nprogram " +
           std::string(programVersion) + "\nseed " + std::to_string(seed) + "\nscreen " +
           std::to_string(start.columns()) + "x" + std::to_string(start.rows()) + "\n";
}

std::string fileLine(std::string_view name, std::string_view bytes) {
    return "file " + escaped(name) + " " + std::to_string(bytes.size()) + " " + hex(bytes) + "\n";
}

std::string keyLine(KeyPress key, MonoTime intoWait) {
    return "key " + std::to_string(milliseconds(intoWait)) + " " + keyName(key) + "\n";
}

std::string noKeyLine(MonoTime intoWait) {
    return "nokey " + std::to_string(milliseconds(intoWait)) + "\n";
}

std::string typedLine(KeyPress key) {
    return "typed " + keyName(key) + "\n";
}

std::string failedLine(FileAction action, std::string_view name, std::string_view message) {
    return "failed " + std::string(actionName(action)) + " " + escaped(name) + " " +
           escaped(message) + "\n";
}

}  // namespace wex
