// Recordings through the real program: a game recorded in the text stream and replayed there
// gives the same transcript byte for byte, with the game's files kept apart from the player's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "hardening/scratch_mount.h"
#include "program/game_keys.h"
#include "support/file_bytes.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace wex {
namespace {

namespace fs = std::filesystem;
using test_support::runWithInput;

std::string textOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::size_t countOf(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

std::size_t entriesIn(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
}

// A directory of its own for the replays' scratch directories, so a test sees them go.
class Recordings : public testing::Test {
  protected:
    test_support::TempDir dir;
    fs::path scratchRoot = dir.path() / "tmp";
    fs::path player = dir.path() / "player";

    void SetUp() override {
        fs::create_directory(scratchRoot);
        fs::create_directory(player);
        setenv("TMPDIR", scratchRoot.c_str(), 1);
    }
    void TearDown() override { unsetenv("TMPDIR"); }

    test_support::ProgramRun replayIn(const fs::path& where, const fs::path& recording) {
        fs::current_path(where);
        return runWithInput(WEXHOLLOW_PROGRAM, "", {"--replay", recording.string()});
    }
};

TEST_F(Recordings, AWholeDayReplaysToTheSameTranscript) {
    const auto original = runWithInput(WEXHOLLOW_PROGRAM, test_support::aDayWithBingoSavedAs("T"),
                                       {"--record", "day.rec", "--seed", "4711"});
    ASSERT_EQ(original.status, 0) << original.errors;
    ASSERT_NE(original.output.find("THE NEXT NUMBER IS.."), std::string::npos);
    ASSERT_NE(original.output.find("ANYWAY, TIME TO START A NEW DAY!"), std::string::npos);
    ASSERT_NE(original.output.find("Exit(y/n)?y"), std::string::npos);
    const std::string saved = test_support::fileBytes(dir.path() / "T.DAT");

    // The player has another T.DAT now: the replay neither reads nor writes it.
    const std::string other(2820, '\x11');
    test_support::writeFileBytes(player / "T.DAT", other);
    const auto replayed = replayIn(player, dir.path() / "day.rec");
    EXPECT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(replayed.errors, "");
    EXPECT_EQ(replayed.output, original.output);
    EXPECT_EQ(test_support::fileBytes(player / "T.DAT"), other);
    EXPECT_EQ(entriesIn(player), 1u);
    EXPECT_EQ(entriesIn(scratchRoot), 0u) << "the scratch directory is gone";
    EXPECT_EQ(saved.size(), 2820u);
}

// Without --seed the recording keeps the clock's: the cards and the calls come out the same.
TEST_F(Recordings, AClockSeededGameReplaysTheSameCards) {
    const auto original = runWithInput(
        WEXHOLLOW_PROGRAM, test_support::newGameThen("7\n2\n\n4\n" + std::string(40, '\n')),
        {"--record", "bingo.rec"});
    ASSERT_EQ(original.status, 0) << original.errors;
    ASSERT_NE(original.output.find("THE NEXT NUMBER IS.."), std::string::npos);
    const auto replayed = replayIn(player, dir.path() / "bingo.rec");
    EXPECT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(replayed.output, original.output);
}

TEST_F(Recordings, AGameThatBeganByLoadingASaveReplaysWhereTheSaveIsGone) {
    ASSERT_EQ(runWithInput(WEXHOLLOW_PROGRAM,
                           test_support::newGameThen("7\n3\n3\n1\n\n10\n5\n8\nGRAN\ny\n"))
                  .status,
              0);
    const auto original = runWithInput(WEXHOLLOW_PROGRAM, "\n\nL\nGRAN\n\n1\n\n8\nGRAN\ny\n",
                                       {"--record", "load.rec"});
    ASSERT_EQ(original.status, 0) << original.errors;
    ASSERT_NE(original.output.find("MONEY: 46 "), std::string::npos) << original.output;
    fs::remove(dir.path() / "GRAN.DAT");

    const auto replayed = replayIn(player, dir.path() / "load.rec");
    EXPECT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(replayed.output, original.output);
    EXPECT_EQ(entriesIn(player), 0u);
    EXPECT_EQ(entriesIn(scratchRoot), 0u);
}

// The disk is full when the game saves: the replay shows "Disk full" and plays on as the game
// did, though its own directory has room.
TEST_F(Recordings, ASaveThatMetAFullDiskFailsTheSameWayInItsReplay) {
    if (!test_support::privateMountsPossible()) {
        GTEST_SKIP() << "a full disk needs a small mount of our own, which only root may make";
    }
    const fs::path disk = dir.path() / "disk";
    test_support::ScratchMount mount(disk, "size=32k");
    {
        std::ofstream filler(disk / "FILLER", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    const auto original =
        runWithInput(WEXHOLLOW_PROGRAM, test_support::newGameThen("8\nT\n\n8\nT\n\n"),
                     {"--dir", disk.string(), "--record", "full.rec"});
    ASSERT_EQ(original.status, 0) << original.errors;
    ASSERT_EQ(countOf(original.output, "\nDisk full\n"), 2u) << original.output;
    EXPECT_EQ(countOf(textOf(dir.path() / "full.rec"), "\nfailed replace T.DAT Disk%20full\n"), 2u);
    EXPECT_EQ(entriesIn(disk), 1u) << "nothing but the filler";

    const auto replayed = replayIn(player, dir.path() / "full.rec");
    EXPECT_EQ(replayed.status, 0);
    EXPECT_EQ(replayed.errors, "");
    EXPECT_EQ(replayed.output, original.output);
    EXPECT_EQ(entriesIn(player), 0u);
    EXPECT_EQ(entriesIn(scratchRoot), 0u);
}

struct NoPlainFile {
    const char* what;
    void (*layOut)(const fs::path& name);
};

// A save to load that is a directory, a FIFO or a link: the game stops with its fatal report,
// and so does the replay, which has no such thing in its scratch directory.
TEST_F(Recordings, ALoadOfANameThatIsNoPlainFileEndsTheSameWayInItsReplay) {
    const std::vector<NoPlainFile> cases = {
        {"a directory", [](const fs::path& name) { fs::create_directory(name); }},
        {"a FIFO", [](const fs::path& name) { ASSERT_EQ(mkfifo(name.c_str(), 0644), 0); }},
        {"a link", [](const fs::path& name) { fs::create_symlink("ELSEWHERE.DAT", name); }},
    };
    for (const NoPlainFile& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path game = dir.path() / "game";
        fs::create_directory(game);
        c.layOut(game / "GRAN.DAT");
        const auto original = runWithInput(WEXHOLLOW_PROGRAM, "\n\nL\nGRAN\n\n1\n",
                                           {"--dir", game.string(), "--record", "load.rec"});
        EXPECT_EQ(original.status, 1) << original.errors;
        ASSERT_NE(original.output.find("Path/File access error in module"), std::string::npos)
            << original.output;

        const auto replayed = replayIn(player, dir.path() / "load.rec");
        EXPECT_EQ(replayed.status, original.status);
        EXPECT_EQ(replayed.errors, "");
        EXPECT_EQ(replayed.output, original.output);
        EXPECT_EQ(entriesIn(player), 0u);
        EXPECT_EQ(entriesIn(scratchRoot), 0u);
        fs::current_path(dir.path());
        fs::remove_all(game);
    }
}

// A recording of version 1 says nothing of failed file actions: it replays as it always did.
TEST_F(Recordings, ARecordingOfVersionOneReplaysAsBefore) {
    const auto original = runWithInput(WEXHOLLOW_PROGRAM, test_support::newGameThen("8\nT\ny\n"),
                                       {"--record", "r", "--seed", "9"});
    ASSERT_EQ(original.status, 0) << original.errors;
    std::string recording = textOf(dir.path() / "r");
    ASSERT_TRUE(recording.starts_with("wexhollow-recording 2\n"));
    recording.replace(0, recording.find('\n'), "wexhollow-recording 1");
    test_support::writeFileBytes(dir.path() / "old.rec", recording);

    const auto replayed = replayIn(player, dir.path() / "old.rec");
    EXPECT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(replayed.errors, "");
    EXPECT_EQ(replayed.output, original.output);
}

// A recording that cannot be written stops; the game does not, and says so at its end.
TEST_F(Recordings, ARecordingThatCannotBeWrittenStopsButTheGameGoesOn) {
    const auto run = runWithInput(WEXHOLLOW_PROGRAM, test_support::newGameThen("8\nT\ny\n"),
                                  {"--record", "/dev/full"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("Exit(y/n)?y"), std::string::npos);
    EXPECT_EQ(run.errors,
              "wexhollow: the recording '/dev/full' stops after line 0: No space left on device\n");
    EXPECT_TRUE(fs::exists(dir.path() / "T.DAT"));

    const auto refused = runWithInput(WEXHOLLOW_PROGRAM, "\n", {"--record", "no/such/dir/r"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output, "");
    EXPECT_EQ(refused.errors, "wexhollow: --record 'no/such/dir/r': No such file or directory\n");
}

// A recording that meets a full disk part way through a line ends with its last whole line,
// names that line, and replays up to it.
TEST_F(Recordings, ARecordingStoppedByAFullDiskEndsWithItsLastWholeLineAndReplays) {
    std::string keys = test_support::newGameThen("");
    for (int i = 0; i < 400; ++i) keys += "1\n\n";
    // A file-size limit of 1 KiB for the game alone; its output goes through a pipe.
    const auto run = runWithInput("/bin/bash", keys,
                                  {"-c", "ulimit -f 1 && exec \"$0\" \"$@\"", WEXHOLLOW_PROGRAM,
                                   "--record", "r", "--seed", "3"});
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::string recording = textOf(dir.path() / "r");
    ASSERT_FALSE(recording.empty());
    EXPECT_EQ(recording.back(), '\n');
    const auto lines = std::count(recording.begin(), recording.end(), '\n');
    EXPECT_EQ(run.errors, "wexhollow: the recording 'r' stops after line " + std::to_string(lines) +
                              ": File too large\n");

    const auto replayed = replayIn(player, dir.path() / "r");
    EXPECT_EQ(replayed.status, 0);
    EXPECT_EQ(replayed.errors, "");
}

// A launch that is refused never begins a game, so it keeps an old recording of the same name.
TEST_F(Recordings, ARefusedLaunchLeavesAnOldRecordingOfTheSameNameAlone) {
    const std::string old = "wexhollow-recording 1\nprogram 1.0.0\nseed 1\nscreen 80x25\n";
    test_support::writeFileBytes(dir.path() / "afile", "");
    const std::vector<std::vector<std::string>> refusedLaunches = {
        {"--dir", "no/such/dir"},
        {"--dir", "afile"},
    };
    for (const auto& arguments : refusedLaunches) {
        SCOPED_TRACE(arguments[0] + " " + arguments[1]);
        test_support::writeFileBytes(dir.path() / "old.rec", old);
        std::vector<std::string> withRecording = {"--record", "old.rec"};
        withRecording.insert(withRecording.end(), arguments.begin(), arguments.end());
        const auto run = runWithInput(WEXHOLLOW_PROGRAM, "\n", withRecording);
        EXPECT_EQ(run.status, 2) << run.errors;
        EXPECT_EQ(test_support::fileBytes(dir.path() / "old.rec"), old);
    }
}

// Every file of the directory by name, with its bytes, or where a link leads.
std::vector<std::pair<std::string, std::string>> filesIn(const fs::path& where) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::directory_iterator(where)) {
        const std::string bytes = entry.is_symlink() ? "-> " + fs::read_symlink(entry).string()
                                                     : test_support::fileBytes(entry.path());
        files.emplace_back(entry.path().filename().string(), bytes);
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct GameFileRecording {
    const char* what;
    std::vector<std::string> arguments;
};

// A recording may not be a file the game reads or writes in its directory, by any path to it:
// it would empty a save or the unlock file when the game began, or a save under that name would
// be renamed over it while it went on into a file without a name.
TEST_F(Recordings, ARecordingOntoAFileOfTheGameIsRefusedBeforeTheGame) {
    const std::string save(2820, '\x05');
    test_support::writeFileBytes(player / "SAV1.DAT", save);
    test_support::writeFileBytes(player / "PLUMTOAST.DAT", std::string(128, '\x07'));
    fs::create_symlink("SAV1.DAT", player / "sav1.link");
    fs::create_hard_link(player / "SAV1.DAT", player / "also.rec");
    const std::vector<GameFileRecording> cases = {
        {"a save", {"--record", "SAV1.DAT"}},
        {"the unlock file", {"--record", "PLUMTOAST.DAT"}},
        {"a name then saved over", {"--record", "FOO.DAT"}},
        {"a save's temporary name", {"--record", ".FOO.DAT.tmp-a1B2c3"}},
        {"a link to a save", {"--record", "sav1.link"}},
        {"another name of a save", {"--record", "also.rec"}},
        {"a path into the game's directory", {"--record", "player/SAV1.DAT", "--dir", "player"}},
        {"a new name there", {"--record", "player/FOO.DAT", "--dir", "player"}},
    };
    const auto before = filesIn(player);
    for (const GameFileRecording& c : cases) {
        SCOPED_TRACE(c.what);
        fs::current_path(c.arguments.size() > 2 ? dir.path() : player);
        const auto run =
            runWithInput(WEXHOLLOW_PROGRAM, test_support::newGameThen("8\nFOO\ny\n"), c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors, "wexhollow: --record '" + c.arguments[1] +
                                  "': it is one of the game's own files (a save, the unlock "
                                  "file, a save's temporary file); record under another name\n");
        EXPECT_EQ(filesIn(player), before);
    }
    // Beside the game's files, under a name of its own, a recording is made as ever.
    fs::current_path(player);
    const auto recorded = runWithInput(WEXHOLLOW_PROGRAM, test_support::newGameThen("8\nFOO\ny\n"),
                                       {"--record", "r"});
    EXPECT_EQ(recorded.status, 0) << recorded.errors;
    EXPECT_EQ(test_support::fileBytes(player / "SAV1.DAT"), save);
    EXPECT_EQ(test_support::fileBytes(player / "FOO.DAT").size(), 2820u);
    const auto replayed = replayIn(dir.path(), player / "r");
    EXPECT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(replayed.output, recorded.output);
}

// Until the file holds something, or the bounded wait runs out.
void waitUntilFileIsBegun(const fs::path& path) {
    for (int polls = 0; polls < 20000; ++polls) {
        std::error_code ignored;
        if (fs::file_size(path, ignored) > 0 && !ignored) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Two games recording to one file would mix their lines: the second is refused while the first
// plays, and the first's recording stays whole and replays.
TEST_F(Recordings, ASecondGameRecordingToTheSameFileIsRefused) {
    const fs::path keys = dir.path() / "keys";
    ASSERT_EQ(mkfifo(keys.c_str(), 0600), 0);
    test_support::ProgramRun first;
    std::thread firstGame([&] {
        first = runWithInput("/bin/bash", "",
                             {"-c", "exec \"$0\" --record r --seed 5 < keys", WEXHOLLOW_PROGRAM});
    });
    // Returns once the first game's shell has the pipe open; the game begins with its header.
    const int writer = open(keys.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    waitUntilFileIsBegun(dir.path() / "r");

    const auto second = runWithInput(WEXHOLLOW_PROGRAM, test_support::newGameThen("8\nT\ny\n"),
                                     {"--record", "r", "--seed", "6"});
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.output, "");
    EXPECT_EQ(second.errors, "wexhollow: --record 'r': another game is recording to it\n");

    const std::string input = test_support::newGameThen("8\nT\ny\n");
    EXPECT_EQ(write(writer, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(writer);
    firstGame.join();
    ASSERT_EQ(first.status, 0) << first.errors;
    const auto replayed = replayIn(player, dir.path() / "r");
    EXPECT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(replayed.output, first.output);
}

// Until the reader has taken every byte written into the pipe, or the bounded wait runs out.
void waitUntilPipeIsRead(int writeEnd) {
    for (int polls = 0; polls < 20000; ++polls) {
        int unread = 0;
        if (ioctl(writeEnd, FIONREAD, &unread) != 0 || unread == 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A recording handed over through a pipe (`--replay <(zcat game.rec.gz)`) comes whenever its
// writer gets to it: the replay waits for all of it instead of taking an empty pipe for a fault.
TEST_F(Recordings, ARecordingFromAPipeIsReadToItsEndHoweverSlowlyItComes) {
    const auto original = runWithInput(WEXHOLLOW_PROGRAM, test_support::newGameThen("8\nT\ny\n"),
                                       {"--record", "r", "--seed", "9"});
    ASSERT_EQ(original.status, 0) << original.errors;
    const std::string recording = textOf(dir.path() / "r");
    const fs::path pipe = dir.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    test_support::ProgramRun replayed;
    std::thread replay([&] { replayed = replayIn(player, pipe); });
    // Waiting here makes this a writer before the replay opens the pipe, so the replay never
    // finds it without one; it returns once the replay has the pipe open.
    const int writer = open(pipe.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    const std::size_t half = recording.size() / 2;
    EXPECT_EQ(write(writer, recording.data(), half), static_cast<ssize_t>(half));
    waitUntilPipeIsRead(writer);
    EXPECT_EQ(write(writer, recording.data() + half, recording.size() - half),
              static_cast<ssize_t>(recording.size() - half));
    close(writer);
    replay.join();
    EXPECT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(replayed.output, original.output);
}

// The most memory a replay of the recording held at once, in KiB, with nothing to read and
// its output dropped.
long peakMemoryOfReplay(const fs::path& recording) {
    const pid_t child = fork();
    if (child == 0) {
        const int nothing = open("/dev/null", O_RDWR);
        for (int fd = 0; fd <= 2; ++fd) dup2(nothing, fd);
        execl(WEXHOLLOW_PROGRAM, WEXHOLLOW_PROGRAM, "--replay", recording.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
    return usage.ru_maxrss;
}

// A refused recording costs no more memory for being long: blank lines after the header are
// refused at the first of them, without the rest being held.
TEST_F(Recordings, ALongRefusedRecordingCostsNoMoreMemoryThanAShortOne) {
    const std::string header = "wexhollow-recording 1\nprogram 1.0.0\nseed 1\nscreen 80x25\n";
    const fs::path shortOne = dir.path() / "short.rec";
    const fs::path longOne = dir.path() / "long.rec";
    test_support::writeFileBytes(shortOne, header + "\n");
    test_support::writeFileBytes(longOne,
                                 header + std::string(64 * 1024 * 1024 - header.size(), '\n'));

    const auto refused = replayIn(player, longOne);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.errors, "wexhollow: " + longOne.string() +
                                  " line 5: '' is not a key, a wait without a key, a key typed "
                                  "ahead, a file or a failed file action\n");
    const long shortPeak = peakMemoryOfReplay(shortOne);
    const long longPeak = peakMemoryOfReplay(longOne);
    ASSERT_GT(shortPeak, 0);
    ASSERT_GT(longPeak, 0);
    EXPECT_LT(longPeak - shortPeak, 16 * 1024) << shortPeak << " KiB against " << longPeak;
}

struct Damage {
    const char* what;
    std::string (*damage)(const std::string& recording);
    std::string refusal;  // after "wexhollow: PATH "
};

TEST_F(Recordings, ADamagedOrNewerRecordingIsRefusedByItsLineBeforeAnythingIsPlayed) {
    ASSERT_EQ(
        runWithInput(WEXHOLLOW_PROGRAM, test_support::newGameThen("8\nT\ny\n"), {"--record", "r"})
            .status,
        0);
    const std::string good = textOf(dir.path() / "r");
    const auto lines = std::count(good.begin(), good.end(), '\n');
    const std::vector<Damage> cases = {
        {"cut short", [](const std::string& r) { return r.substr(0, r.size() - 3); },
         "line " + std::to_string(lines) + ": the line is cut short (no line end)"},
        {"a bad line",
         [](const std::string& r) {
             std::string damaged = r;
             damaged.replace(damaged.find("key 0 N\n"), 8, "key 0 NO\n");
             return damaged;
         },
         "line 7: 'NO' is not a key"},
        {"a newer version",
         [](const std::string& r) { return "wexhollow-recording 7" + r.substr(r.find('\n')); },
         "line 1: made by a newer recording format (version 7); this program reads version 2 "
         "and older"},
        {"no recording at all", [](const std::string&) { return std::string("T.DAT\n"); },
         "line 1: not a Wexhollow recording"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path damaged = dir.path() / "damaged";
        test_support::writeFileBytes(damaged, c.damage(good));
        const auto run = replayIn(player, damaged);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors, "wexhollow: " + damaged.string() + " " + c.refusal + "\n");
        EXPECT_EQ(entriesIn(scratchRoot), 0u);
    }
    const auto missing = replayIn(player, dir.path() / "missing");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.errors, "wexhollow: --replay '" + (dir.path() / "missing").string() +
                                  "': No such file or directory\n");
}

}  // namespace
}  // namespace wex
