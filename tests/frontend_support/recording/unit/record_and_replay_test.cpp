// A console session recorded around the headless front end and played back around another.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/program_end.h"
#include "frontend_support/recording/recording_format.h"
#include "frontend_support/recording/recording_front_end.h"
#include "frontend_support/recording/replay_front_end.h"
#include "frontends/headless/headless_front_end.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace wex {
namespace {

using namespace std::chrono_literals;

// What a session made of the console: its answers, its clock and its screen.
struct Session {
    std::vector<std::string> answers;
    std::vector<double> clock;
    std::string screen;
    std::string unlockText;
};

// Pauses that end on a key, run out, or meet keys typed ahead; line input; a record file.
Session playSession(FrontEnd& frontEnd) {
    Console console(frontEnd);
    Session session;
    auto mark = [&] {
        session.clock.push_back(std::chrono::duration<double>(frontEnd.now()).count());
    };
    mark();
    console.printTextLine("HELLO");
    console.pauseFor(3);  // a key one second in ends it
    mark();
    console.pauseFor(2);  // runs out
    mark();
    session.answers.push_back(console.readText("NAME", PromptKind::Question));
    console.openRecordFile("PLUMTOAST.DAT");
    session.unlockText = console.readRecordText(1);
    console.closeRecordFile();
    console.pauseFor(0);  // keys typed ahead stay queued; a new one ends it
    mark();
    session.answers.push_back(console.readText("MORE"));
    session.answers.push_back(console.readText("LAST"));
    for (int row = 1; row <= console.screen().rows(); ++row) {
        session.screen += console.screen().rowText(row) + "\n";
    }
    return session;
}

class RecordAndReplay : public testing::Test {
  protected:
    test_support::TempDir dir;
    std::string lines;

    Session record() {
        test_support::writeFileBytes(dir.path() / "PLUMTOAST.DAT", std::string("\x03\x00OLD", 5));
        HeadlessFrontEnd keys;
        keys.press("A", 1.0);
        keys.press("NN\n", 3.0);  // after the 2 s pause ran out: 1.02 s into the line input
        keys.type("X\n");
        keys.press("Y", 4.0);
        keys.press("Z\n", 0.0);
        RecordingFrontEnd recorder(keys, [&](const std::string& line) { lines += line; });
        lines = recordingHeader("test", 99);
        return playSession(recorder);
    }
};

TEST_F(RecordAndReplay, TheReplayGivesTheSameAnswersClockAndScreen) {
    const Session original = record();
    EXPECT_EQ(original.answers, (std::vector<std::string>{"ANN", "X", "YZ"}));
    EXPECT_EQ(original.unlockText, "OLD");

    // The files are the recording's: the one on disk now is not what the game read.
    test_support::writeFileBytes(dir.path() / "PLUMTOAST.DAT", std::string("\x03\x00NEW", 5));
    const Recording recording = parseRecording(lines);
    ASSERT_EQ(recording.files.size(), 1u);
    EXPECT_EQ(recording.files[0].bytes, std::string("\x03\x00OLD", 5));
    test_support::writeFileBytes(dir.path() / "PLUMTOAST.DAT", recording.files[0].bytes);

    HeadlessFrontEnd screen;  // no keys at all: a wait for one would fail the test
    ReplayFrontEnd replay(screen, recording, std::nullopt);
    const Session replayed = playSession(replay);
    EXPECT_EQ(replayed.answers, original.answers);
    EXPECT_EQ(replayed.unlockText, original.unlockText);
    EXPECT_EQ(replayed.screen, original.screen);
    ASSERT_EQ(replayed.clock.size(), original.clock.size());
    for (std::size_t i = 0; i < original.clock.size(); ++i) {
        EXPECT_NEAR(replayed.clock[i], original.clock[i], 0.002) << i;
    }
    EXPECT_EQ(screen.elapsedSeconds(), 0.0) << "at once means no waiting";
    EXPECT_THROW(replay.waitKey(std::nullopt), ProgramEnd) << "the recording has run out";
}

TEST_F(RecordAndReplay, TheRecordingHoldsEachKindOfEventInOrder) {
    record();
    const Recording recording = parseRecording(lines);
    std::string kinds;
    for (const RecordedEvent& event : recording.events) {
        kinds += event.kind == RecordedEvent::Kind::Key     ? 'k'
                 : event.kind == RecordedEvent::Kind::NoKey ? 'n'
                                                            : 't';
    }
    // A at 1 s; the pause that runs out after 36 ticks; N N Enter into the line; X Enter typed
    // ahead of the key-only pause, which Y ends 4 s in; Z Enter.
    EXPECT_EQ(kinds, "knkkkttkkk");
    EXPECT_EQ(recording.events[0].intoWait, 1000ms);
    EXPECT_EQ(recording.events[1].intoWait, 1978ms);
    EXPECT_EQ(recording.events[2].intoWait, 1021ms);
    EXPECT_EQ(recording.events[3].intoWait, 0ms);
    EXPECT_EQ(recording.events[7].intoWait, 4000ms);
}

TEST_F(RecordAndReplay, InRealTimeTheFrontEndWaitsTheRecordedTimeOverTheSpeed) {
    record();
    const Recording recording = parseRecording(lines);
    HeadlessFrontEnd screen;
    screen.press("Q", 0.1);  // a viewer's key does not disturb the replay
    ReplayFrontEnd replay(screen, recording, 2.0);
    const Session replayed = playSession(replay);
    EXPECT_EQ(replayed.answers, (std::vector<std::string>{"ANN", "X", "YZ"}));
    // 1 s, the pause of 36 ticks, 1.021 s and 4 s, at twice the speed.
    const double recorded = std::chrono::duration<double>(replay.now()).count();
    EXPECT_NEAR(recorded, 1.0 + 1.978 + 1.021 + 4.0, 0.0005);
    EXPECT_NEAR(screen.elapsedSeconds(), recorded / 2.0, 0.0005);
}

TEST_F(RecordAndReplay, CtrlCWhileAReplayWaitsEndsIt) {
    record();
    const Recording recording = parseRecording(lines);
    HeadlessFrontEnd screen;
    screen.press("\x03", 0.2);
    ReplayFrontEnd replay(screen, recording, 1.0);
    try {
        playSession(replay);
        FAIL() << "the replay went on";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, kStatusBreak);
    }
}

// A replay played at once, or one whose waits are all 0 ms, never waits on the front end
// beneath; it still looks there for Ctrl+C at every wait.
TEST(Replay, CtrlCEndsAReplayThatNeverWaits) {
    const Recording recording = parseRecording(recordingHeader("test", 1) + "key 0 A\n");
    for (const auto speed : {std::optional<double>(), std::optional<double>(1000.0)}) {
        HeadlessFrontEnd screen;
        screen.type("\x03");  // pressed before the replay's first wait
        ReplayFrontEnd replay(screen, recording, speed);
        try {
            replay.waitKey(std::nullopt);
            ADD_FAILURE() << "the replay went on";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.status, kStatusBreak);
        }
    }
}

// A recorded game's saves are real ones: the front end beneath keeps them (the browser in its
// storage), and its refusal is still a failed save.
TEST_F(RecordAndReplay, ARecordedGameKeepsItsFilesThroughTheFrontEndBeneath) {
    HeadlessFrontEnd keys;
    int kept = 0;
    bool refuse = false;
    keys.onKeepFiles([&] {
        ++kept;
        if (refuse) throw ConsoleError("Disk full");
    });
    RecordingFrontEnd recorder(keys, [&](const std::string& line) { lines += line; });
    Console console(recorder);
    const float values[] = {1.5f, 2.5f};
    console.replaceRecords("T.DAT", values);
    EXPECT_EQ(kept, 1);
    refuse = true;
    EXPECT_THROW(console.replaceRecords("T.DAT", values), ConsoleError);
    EXPECT_EQ(kept, 2);
    // The refusal is a failed save, so the recording has it for the replay.
    EXPECT_EQ(lines, failedLine(FileAction::Replace, "T.DAT", "Disk full"));
}

// The message a save as this name fails with; empty when it goes through.
std::string saveRefusal(Console& console, std::string_view name) {
    const float values[] = {1.5f};
    try {
        console.replaceRecords(name, values);
        return "";
    } catch (const ConsoleError& error) {
        return error.what();
    }
}

// A failure the recording holds is the replay's answer, in place of the action: no file is
// made, and the game reads the recorded message.
TEST_F(RecordAndReplay, ARecordedFailureIsTheReplaysAnswerAndTouchesNoFile) {
    const Recording recording =
        parseRecording(recordingHeader("test", 1) + "failed replace T.DAT Disk%20full\n" +
                       "failed open U.DAT Path/File%20access%20error\n");
    HeadlessFrontEnd screen;
    ReplayFrontEnd replay(screen, recording, std::nullopt);
    Console console(replay);
    EXPECT_EQ(saveRefusal(console, "T.DAT"), "Disk full");
    EXPECT_THROW(console.openRecordFile("U.DAT"), ProgramEnd) << "the fatal report";
    EXPECT_NE(console.screen().text().find("Path/File access error in module"), std::string::npos);
    EXPECT_EQ(test_support::namesHere(), std::vector<std::string>{});
}

struct Mismatch {
    const char* what;
    std::string recorded;  // after the header
    std::function<void(Console&, FrontEnd&)> play;
    std::string message;
};

// The game went another way than the recorded one at a file action: the replay stops there.
TEST_F(RecordAndReplay, AFileActionTheRecordingDoesNotHoldIsAMismatchNamingItsLine) {
    const std::string diskFull = "failed replace T.DAT Disk%20full\n";
    const std::string otherGame = "; the recording was made by another game";
    const std::vector<Mismatch> cases = {
        {"a save of another name", diskFull,
         [](Console& console, FrontEnd&) { saveRefusal(console, "U.DAT"); },
         "line 5: the game acts on another file than the one whose failure was recorded" +
             otherGame},
        {"another action on that name", diskFull,
         [](Console& console, FrontEnd&) { console.openRecordFile("T.DAT"); },
         "line 5: the game acts on another file than the one whose failure was recorded" +
             otherGame},
        {"a wait for a key", diskFull,
         [](Console&, FrontEnd& replay) { replay.waitKey(std::nullopt); },
         "line 5: a failed file action where the game waits for a key" + otherGame},
        // The name cannot be used in any directory; the recorded game's save went through.
        {"a failure in the scratch directory alone", "key 10 A\n",
         [](Console& console, FrontEnd&) { saveRefusal(console, "A/B.DAT"); },
         "line 5: the replay's scratch directory refused a file action the recorded game made "
         "(Bad file name)"},
        {"that failure after the last line", "",
         [](Console& console, FrontEnd&) { saveRefusal(console, "A/B.DAT"); },
         "after the last line: the replay's scratch directory refused a file action the "
         "recorded game made (Bad file name)"},
    };
    for (const Mismatch& c : cases) {
        SCOPED_TRACE(c.what);
        const Recording recording = parseRecording(recordingHeader("test", 1) + c.recorded);
        HeadlessFrontEnd screen;
        ReplayFrontEnd replay(screen, recording, std::nullopt);
        Console console(replay);
        try {
            c.play(console, replay);
            ADD_FAILURE() << "the replay went on";
        } catch (const RecordingMismatch& mismatch) {
            EXPECT_EQ(std::string(mismatch.what()), c.message);
        }
    }
}

// Version 1 recorded no failure: one in the replay is the game's to meet, as it always was.
TEST_F(RecordAndReplay, InARecordingOfVersionOneAFailureIsTheGamesToMeet) {
    const Recording recording =
        parseRecording("wexhollow-recording 1\nprogram 1.0.0\nseed 1\nscreen 80x25\n");
    HeadlessFrontEnd screen;
    ReplayFrontEnd replay(screen, recording, std::nullopt);
    Console console(replay);
    EXPECT_EQ(saveRefusal(console, "A/B.DAT"), "Bad file name");
}

TEST(Replay, AKeyTypedAheadWhereTheGameWaitsIsAMismatchNamingItsLine) {
    const Recording recording = parseRecording(recordingHeader("test", 1) + "typed A\n");
    HeadlessFrontEnd screen;
    ReplayFrontEnd replay(screen, recording, std::nullopt);
    try {
        replay.waitKey(std::nullopt);
        FAIL() << "the key typed ahead was taken by a wait";
    } catch (const RecordingMismatch& mismatch) {
        EXPECT_TRUE(std::string(mismatch.what()).starts_with("line 5: ")) << mismatch.what();
    }
}

}  // namespace
}  // namespace wex
