/*
 * Holds the text form of a recording to its exact bytes and its exact refusals. The writers each
 * yield text that is joined after a four-line header, and parseRecording turns the whole back into
 * files, events and failures. A RecordingReader takes the same text in pieces through read, and
 * finish, called after the last piece, gives the result. Bad text leaves the parser as a
 * RecordingRefused whose message begins with the line at fault, counted from 1 with the header
 * included. The last test times the parser on many file lines.
 */
#include "frontend_support/recording/recording_format.h"

#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/file_errors.h"

namespace wex {
namespace {

using namespace std::chrono_literals;

const std::string kHeader = "wexhollow-recording 2\nprogram 1.0.0\nseed 4711\nscreen 80x25\n";
// What a refusal says a line after the header may be.
const std::string kLineKinds =
    "a key, a wait without a key, a key typed ahead, a file or a failed file action";
// Differs from kHeader in the format version alone, so a line refused after this header and
// accepted after the other is refused for its version.
const std::string kVersionOneHeader =
    "wexhollow-recording 1\nprogram 1.0.0\nseed 4711\nscreen 80x25\n";

// Two checks in a row: the written text is compared byte for byte, then parsed. A round trip alone
// would miss a writer and a parser that changed together, which would leave recordings already on
// disk unreadable.
TEST(RecordingFormat, WhatIsWrittenIsReadBack) {
    // The length is given because the bytes begin with a zero; without it the string would end
    // there and be empty.
    const std::string bytes("\x00\x00\xa0\x40\x0f\x00", 6);
    const std::string text =
        recordingHeader("1.0.0", 4711) + keyLine(KeyPress::character('N'), 1520ms) +
        keyLine(KeyPress::character(' '), 0ms) + keyLine(KeyPress::character('%'), 3ms) +
        keyLine(KeyPress::character(0x82), 4ms) + noKeyLine(5000ms) + typedLine(KeyPress::enter()) +
        typedLine(KeyPress::backspace()) + keyLine(KeyPress::escape(), 1ms) +
        keyLine(KeyPress::ctrlBreak(), 2ms) + keyLine(KeyPress::other(), 9ms) +
        fileLine("CAF\x82 1.DAT", bytes) +
        failedLine(FileAction::Replace, "CAF\x82 1.DAT", "Disk full") +
        failedLine(FileAction::Open, "A/B.DAT", "Bad file name");
    // Fields are parted by single spaces, so a space inside a key, name or message is written %20,
    // and the percent sign that begins such an escape is itself %25. File contents are plain hex
    // after their size: 6 bytes make the 12 digits 0000a0400f00.
    EXPECT_EQ(text, kHeader +
                        "key 1520 N\nkey 0 %20\nkey 3 %25\nkey 4 %82\nnokey 5000\ntyped enter\n"
                        "typed backspace\nkey 1 escape\nkey 2 break\nkey 9 other\n"
                        "file CAF%82%201.DAT 6 0000a0400f00\n"
                        "failed replace CAF%82%201.DAT Disk%20full\n"
                        "failed open A/B.DAT Bad%20file%20name\n");

    const Recording recording = parseRecording(text);
    EXPECT_EQ(recording.formatVersion, 2);
    EXPECT_EQ(recording.programVersion, "1.0.0");
    EXPECT_EQ(recording.seed, 4711u);
    ASSERT_EQ(recording.files.size(), 1u);
    EXPECT_EQ(recording.files[0].name, "CAF\x82 1.DAT");
    EXPECT_EQ(recording.files[0].bytes, bytes);

    using Kind = RecordedEvent::Kind;
    // What one event must hold after parsing. A field the line's kind does not carry has a fixed
    // value: KeyPress::other() for the key, 0 ms for the wait.
    struct Expected {
        Kind kind;
        KeyPress key;
        MonoTime intoWait;
        int line;
    };
    const std::vector<Expected> expected = {
        {Kind::Key, KeyPress::character('N'), 1520ms, 5},
        {Kind::Key, KeyPress::character(' '), 0ms, 6},
        {Kind::Key, KeyPress::character('%'), 3ms, 7},
        {Kind::Key, KeyPress::character(0x82), 4ms, 8},
        {Kind::NoKey, KeyPress::other(), 5000ms, 9},
        {Kind::Typed, KeyPress::enter(), 0ms, 10},
        {Kind::Typed, KeyPress::backspace(), 0ms, 11},
        {Kind::Key, KeyPress::escape(), 1ms, 12},
        {Kind::Key, KeyPress::ctrlBreak(), 2ms, 13},
        {Kind::Key, KeyPress::other(), 9ms, 14},
        {Kind::Failed, KeyPress::other(), 0ms, 16},
        {Kind::Failed, KeyPress::other(), 0ms, 17},
    };
    // Fatal on a mismatch, since the loop below indexes recording.events up to the expected size.
    ASSERT_EQ(recording.events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recording.events[i].kind, expected[i].kind);
        EXPECT_EQ(recording.events[i].key, expected[i].key);
        EXPECT_EQ(recording.events[i].intoWait, expected[i].intoWait);
        EXPECT_EQ(recording.events[i].line, expected[i].line);
    }
    ASSERT_EQ(recording.failures.size(), 2u);
    // An event of kind Failed holds an index into recording.failures, where the action, name and
    // message are. The two failed lines are events 10 and 11 and failures 0 and 1.
    EXPECT_EQ(recording.events[10].failure, 0u);
    EXPECT_EQ(recording.events[11].failure, 1u);
    EXPECT_EQ(recording.failures[0].action, FileAction::Replace);
    EXPECT_EQ(recording.failures[0].name, "CAF\x82 1.DAT");
    EXPECT_EQ(recording.failures[0].message, "Disk full");
    EXPECT_EQ(recording.failures[1].action, FileAction::Open);
    EXPECT_EQ(recording.failures[1].name, "A/B.DAT");
    EXPECT_EQ(recording.failures[1].message, "Bad file name");
}

// A text to parse and the whole message it must be refused with.
struct Refusal {
    std::string text;
    std::string message;  // "line N: ..."
};

TEST(RecordingFormat, ADamagedForeignOrNewerRecordingIsRefusedByItsLine) {
    const std::string body = "key 10 A\n";
    const std::vector<Refusal> cases = {
        {"", "line 1: not a Wexhollow recording"},
        {"hello\n", "line 1: not a Wexhollow recording"},
        {"wexhollow-recording one\n", "line 1: not a Wexhollow recording"},
        {"wexhollow-recording 0\n", "line 1: not a Wexhollow recording"},
        {"wexhollow-recording 3\nprogram 9.0\n",
         "line 1: made by a newer recording format (version 3); this program reads version 2 "
         "and older"},
        {"wexhollow-recording 1\n", "line 2: the recording ends before its header is complete"},
        {"wexhollow-recording 1\nprogram 1.0.0\nseed 4711\n",
         "line 4: the recording ends before its header is complete"},
        {"wexhollow-recording 1\nprogram 1.0.0\nseed 4711\nscreen 80x2",
         "line 4: the line is cut short (no line end)"},
        {"wexhollow-recording 1\nversion 1.0.0\n", "line 2: expected 'program ...'"},
        {"wexhollow-recording 1\nprogram \n", "line 2: the program's version is missing"},
        {"wexhollow-recording 1\nprogram 1\nseed 16777216\n",
         "line 3: the seed is not a whole number from 0 to 16777215"},
        {"wexhollow-recording 1\nprogram 1\nseed 4711\nscreen 40x25\n",
         "line 4: the game began on a '40x25' screen; this game begins on 80x25"},
        {kHeader + body + "key 12 A", "line 6: the line is cut short (no line end)"},
        {kHeader + body + "key 12 AB\n", "line 6: 'AB' is not a key"},
        {kHeader + body + "key 12 %8\n", "line 6: '%8' is not a key"},
        {kHeader + body + "key 12 %zz\n", "line 6: '%zz' is not a key"},
        {kHeader + body + "key 12 enterr\n", "line 6: 'enterr' is not a key"},
        {kHeader + body + "key -3 A\n", "line 6: '-3' is not a number of milliseconds"},
        {kHeader + body + "key 1e3 A\n", "line 6: '1e3' is not a number of milliseconds"},
        // The replay's clock adds the waits up: together they may not pass its range.
        {kHeader + "nokey 549755813889\n",
         "line 5: the waits add up to more than 549755813888 milliseconds"},
        {kHeader + "nokey 549755813887\n" + body,
         "line 6: the waits add up to more than 549755813888 milliseconds"},
        {kHeader + body + "key 99999999999999999999 A\n",
         "line 6: '99999999999999999999' is not a number of milliseconds"},
        {kHeader + body + "nokey\n", "line 6: 'nokey' is not " + kLineKinds},
        {kHeader + body + "key 12 A extra\n", "line 6: 'key 12 A extra' is not " + kLineKinds},
        {kHeader + body + "\n", "line 6: '' is not " + kLineKinds},
        // A refusal quotes the recording's text, which may come from anyone: control bytes
        // and bytes beyond ASCII show as %XX, so none reaches the player's terminal, and a
        // long piece shows only its beginning.
        {kHeader + body + "key 12 A\r\n", "line 6: 'A%0D' is not a key"},
        {kHeader + "key 12 \x1b]0;owned\x07\n", "line 5: '%1B]0;owned%07' is not a key"},
        {kHeader + std::string("key 12 A\0B\n", 11), "line 5: 'A%00B' is not a key"},
        {kHeader + "key 12 \xC3\xA9\n", "line 5: '%C3%A9' is not a key"},
        {kHeader + "nokey \x1b[2J\n", "line 5: '%1B[2J' is not a number of milliseconds"},
        {kHeader + "\x1b[2J\n", "line 5: '%1B[2J' is not " + kLineKinds},
        {kHeader + "key 12 " + std::string(100, 'A') + "\n",
         "line 5: '" + std::string(40, 'A') + "...' is not a key"},
        {"wexhollow-recording 1\nprogram 1\nseed 4711\nscreen \x1b[8m\n",
         "line 4: the game began on a '%1B[8m' screen; this game begins on 80x25"},
        {kHeader + "file ..%2FESCAPE.DAT 1 00\n",
         "line 5: '..%2FESCAPE.DAT' is not a name the game can use"},
        {kHeader + "file .. 1 00\n", "line 5: '..' is not a name the game can use"},
        {kHeader + "file T.DAT 2 00\n", "line 5: the file's bytes are not 2 bytes in hex"},
        {kHeader + "file T.DAT 1 0g\n", "line 5: the file's bytes are not 1 bytes in hex"},
        {kHeader + "file T.DAT 99999999 00\n",
         "line 5: '99999999' is not a file size the game reads"},
        {kHeader + "file T.DAT 1 00\n" + body + "file T.DAT 1 01\n",
         "line 7: a second copy of 'T.DAT'"},
        // A failed file action: a known action, a name, one of the console's file messages.
        {kHeader + "failed save T.DAT Disk%20full\n",
         "line 5: 'save' is not an action on a record file"},
        {kHeader + "failed replace T.DAT You%20lose\n",
         "line 5: 'You%20lose' is not a message of a failed file action"},
        {kHeader + "failed replace T.DAT Disk full\n",
         "line 5: 'failed replace T.DAT Disk full' is not " + kLineKinds},
        {kHeader + "failed replace T.DAT Illegal%20function%20call\n",
         "line 5: 'Illegal%20function%20call' is not a message of a failed file action"},
        {kHeader + "failed replace T.DAT Disk%20full%0A\n",
         "line 5: 'Disk%20full%0A' is not a message of a failed file action"},
        {kHeader + "failed replace T%.DAT Disk%20full\n", "line 5: 'T%.DAT' is not a file name"},
        {kHeader + "failed replace  Disk%20full\n", "line 5: '' is not a file name"},
        // Version 1 had no such line.
        {kVersionOneHeader + "failed replace T.DAT Disk%20full\n",
         "line 5: a failed file action in a recording of version 1"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parseRecording(c.text);
            // Not fatal, so the cases after a wrongly accepted one still run.
            ADD_FAILURE() << "accepted";
        } catch (const RecordingRefused& refused) {
            EXPECT_EQ(std::string(refused.what()), c.message);
        }
    }
}

// Whatever message a failed file action gives, the recording can carry it to the replay.
TEST(RecordingFormat, AFailedLineCarriesEveryMessageOfAFailedFileAction) {
    // These two messages are added by name; the loop below collects those that fileErrorMessage
    // gives for an error number.
    std::vector<std::string> messages = {std::string(kBadRecordNumber),
                                         std::string(kBadRecordLength)};
    // Sweeping the numbers instead of listing messages means that new wording in fileErrorMessage
    // for a number below 4096 is tried here by itself. If the parser does not know it,
    // parseRecording throws and the test fails.
    for (int error = 0; error < 4096; ++error) {
        messages.emplace_back(fileErrorMessage(error));
    }
    for (const std::string& message : messages) {
        SCOPED_TRACE(message);
        const Recording recording =
            parseRecording(kHeader + failedLine(FileAction::Write, "UNLOCK.DAT", message));
        ASSERT_EQ(recording.failures.size(), 1u);
        EXPECT_EQ(recording.failures[0].message, message);
    }
}

// The accepted side of the limit: 549755813887 + 1 is exactly 549755813888, the largest sum
// allowed. The refusal cases hold the other side.
TEST(RecordingFormat, TheWaitsMayAddUpToTheLongestRecordedTime) {
    const Recording recording = parseRecording(kHeader + "nokey 549755813887\nkey 1 A\n");
    ASSERT_EQ(recording.events.size(), 2u);
    EXPECT_EQ(recording.events[1].intoWait, std::chrono::milliseconds(1));
}

TEST(RecordingFormat, AHeaderAloneIsAGameWithNoKeys) {
    // All four header lines are present, so nothing is missing; a header that stops earlier is
    // refused as incomplete.
    const Recording recording = parseRecording(kHeader);
    EXPECT_TRUE(recording.events.empty());
    EXPECT_TRUE(recording.files.empty());
}

// A recording comes in pieces of any size: cut anywhere, it reads as it does whole.
TEST(RecordingFormat, ARecordingReadInPiecesReadsAsItDoesWhole) {
    // The 300 bytes become 600 hex digits, so this one line spans several pieces even at the
    // largest piece size.
    const std::string text = kHeader + fileLine("T.DAT", std::string(300, 'x')) +
                             keyLine(KeyPress::character('N'), 1520ms) + noKeyLine(5000ms) +
                             typedLine(KeyPress::enter());
    const Recording whole = parseRecording(text);
    // Pieces of 1 byte cut at each possible place. Pieces of 64 can hold several lines and the
    // start of another: the first has the 59 bytes of the header and then "file ".
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{64}}) {
        SCOPED_TRACE(piece);
        // A new reader for each size, since a reader keeps its unfinished line and its line count
        // between reads.
        RecordingReader reader;
        for (std::size_t at = 0; at < text.size(); at += piece) {
            // The last piece may be shorter: substr stops at the end of the text.
            reader.read(std::string_view(text).substr(at, piece));
        }
        const Recording pieces = reader.finish();
        EXPECT_EQ(pieces.seed, whole.seed);
        ASSERT_EQ(pieces.files.size(), 1u);
        EXPECT_EQ(pieces.files[0].bytes, whole.files[0].bytes);
        ASSERT_EQ(pieces.events.size(), whole.events.size());
        for (std::size_t i = 0; i < whole.events.size(); ++i) {
            EXPECT_EQ(pieces.events[i].key, whole.events[i].key);
            EXPECT_EQ(pieces.events[i].intoWait, whole.events[i].intoWait);
            // Line numbers must count line ends and not calls to read, or a mismatch found in a
            // replay would name the wrong line.
            EXPECT_EQ(pieces.events[i].line, whole.events[i].line);
        }
    }
}

// A wrong line is refused as soon as it is whole, before anything after it is read; a line
// cut short is only known at the end.
TEST(RecordingFormat, AWrongLineIsRefusedBeforeTheRestIsRead) {
    RecordingReader reader;
    reader.read(kHeader + "key 10 A\nkey 12 ");
    try {
        reader.read("AB\n");
        ADD_FAILURE() << "accepted";
    } catch (const RecordingRefused& refused) {
        // Made a std::string so that the text is compared; two C strings would be compared by
        // address.
        EXPECT_EQ(std::string(refused.what()), "line 6: 'AB' is not a key");
    }
    RecordingReader cutShort;
    // No line end yet, so read accepts it. With one, the same word would be refused as not a
    // recording; here finish reports the cut instead.
    cutShort.read("hello");
    try {
        cutShort.finish();
        ADD_FAILURE() << "accepted";
    } catch (const RecordingRefused& refused) {
        EXPECT_EQ(std::string(refused.what()), "line 1: the line is cut short (no line end)");
    }
}

// A recording of n files, each named apart.
std::string recordingOfFiles(int count) {
    std::string text = kHeader;
    for (int i = 0; i < count; ++i) {
        char name[32];
        // Seven padded digits give names of equal length, such as F0000012.DAT, so the text grows
        // in proportion to count. The 12 characters and the closing zero fit the buffer.
        std::snprintf(name, sizeof name, "F%07d.DAT", i);
        text += fileLine(name, "");
    }
    return text;
}

// The processor time the parse took, which a busy machine does not stretch by running others.
double secondsToParse(const std::string& text) {
    const auto processorSeconds = [] {
        // Counts the calling thread alone, so the parse has to run in this thread to be measured.
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    const double began = processorSeconds();
    // Still alive when the clock is read again, so the time to free it is not counted.
    const Recording recording = parseRecording(text);
    const double took = processorSeconds() - began;
    EXPECT_FALSE(recording.files.empty());
    return took;
}

// Each name is checked against those before it for a second copy: four times the file lines
// take about four times as long, not sixteen. The sizes stay within what a processor core
// keeps at hand, where a line costs the same in either, however busy the machine; the best of
// a few runs of each, in turns, after one that makes the memory ready.
TEST(RecordingFormat, ReadingTimeGrowsAsTheFileLinesDo) {
    const std::string few = recordingOfFiles(4000);
    const std::string many = recordingOfFiles(16000);
    // The larger text goes first and its time is dropped, so neither size pays for the first use
    // of memory.
    secondsToParse(many);
    // Larger than any real run, so the first measurement replaces it.
    double fewSeconds = 1e9;
    double manySeconds = 1e9;
    for (int run = 0; run < 10; ++run) {
        fewSeconds = std::min(fewSeconds, secondsToParse(few));
        manySeconds = std::min(manySeconds, secondsToParse(many));
    }
    // Halfway in factor between the two growths: four times the lines give a ratio near 4 if time
    // grows in step and near 16 if it grows with the square. With 2 ms for the few, the many may
    // take just under 16 ms.
    EXPECT_LT(manySeconds / fewSeconds, 8.0)
        << fewSeconds << " s for 4000 file lines, " << manySeconds << " s for 16000";
}

}  // namespace
}  // namespace wex
