// A save that cannot be written must leave the old file whole and the game going, with the
// grandmother exactly as she was: the player reads why and plays on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hardening_run.h"
#include "life/main_loop.h"
#include "scratch_mount.h"
#include "startup/save_file.h"

namespace wex::test_support {
namespace {

namespace fs = std::filesystem;

// A game a few days in, so a lost or half-written save would show.
void startPlayedGame(GameRun& run) {
    startNewGame(run);
    run.state.money = 73;
    run.state.daysOld = 41;
    run.state.meat = 4;
    run.state.daysSinceBingo = 2;
    run.state.bathroom = 3;
}

// Tries each save name in turn, pressing Enter after each refusal, then stops at the menu.
RunEnd saveAs(GameRun& run, const std::vector<std::string>& names) {
    for (const std::string& name : names) run.keys.type("8\n" + name + "\n\n");
    return run.run([&] { mainLoop(run.state, run.console); });
}

// What must hold after a refused save: the message, no exit question, the state and the
// files as they were, and the menu asked again.
void expectRefusedSaves(const GameRun& run, const std::vector<float>& before,
                        const std::string& message, std::size_t refusals) {
    EXPECT_EQ(run.count("\n" + message + "\n"), refusals) << run.transcript;
    EXPECT_EQ(run.count("Exit(y/n)?"), 0u);
    EXPECT_EQ(saveRecords(run.state), before);
    EXPECT_EQ(run.state.playerName, "Edna");
    EXPECT_EQ(run.count("WHAT DO YOU WANT TO DO? "), refusals + 1);
}

void fillDisk(const fs::path& filler) {
    std::ofstream out(filler, std::ios::binary);
    const std::string block(4096, 'f');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
}

TEST(SaveFaults, ADirectoryThatCannotBeWrittenKeepsTheOldSaveAndTheGame) {
    Sandbox sandbox;
    const fs::path place = sandbox.root() / "locked";
    std::optional<ScratchMount> mount;
    // Root writes through permission bits, so for root the directory is a read-only mount.
    if (privateMountsPossible()) {
        mount.emplace(place, "size=64k");
    } else {
        fs::create_directory(place);
    }
    const std::string old = saveBytes({9, 0, 0, 12}, "") + "tail of an older save";
    writeFileBytes(place / "OLD.DAT", old);
    if (mount) {
        mount->remountReadOnly();
    } else {
        // A save that may be written takes its values in place even here (the startup tests
        // show it), so this one may not be written either.
        fs::permissions(place / "OLD.DAT", fs::perms(0444));
        fs::permissions(place, fs::perms(0555));
        if (geteuid() == 0) GTEST_SKIP() << "root without mounts writes into any directory";
    }
    fs::current_path(place);

    GameRun run;
    startPlayedGame(run);
    const auto before = saveRecords(run.state);
    EXPECT_TRUE(saveAs(run, {"old", "new"}).scriptRanOut());

    expectRefusedSaves(run, before, "Permission denied", 2);
    EXPECT_EQ(fileBytes("OLD.DAT"), old);
    EXPECT_EQ(namesHere(), std::vector<std::string>{"OLD.DAT"});
    fs::current_path(sandbox.game());
    std::error_code ignored;
    fs::permissions(place, fs::perms::owner_all, ignored);
}

// The directory cannot be opened to sync the rename, but the save is in place all the same.
TEST(SaveFaults, ADirectoryThatMayBeWrittenButNotReadTakesTheSave) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any directory; the ordinary user's run has it";
    Sandbox sandbox;
    const std::string old = saveBytes({9, 0, 0, 12}, "") + "tail of an older save";
    writeFileBytes("OLD.DAT", old);
    fs::permissions(sandbox.game(), fs::perms(0300));

    GameRun run;
    startPlayedGame(run);
    const auto before = saveRecords(run.state);
    EXPECT_TRUE(saveAs(run, {"old", "new"}).scriptRanOut());

    EXPECT_EQ(run.count("Exit(y/n)?"), 2u) << run.transcript;
    EXPECT_EQ(run.count("Permission denied"), 0u);
    EXPECT_TRUE(fileBytes("OLD.DAT") == saveBytes(before, old));
    EXPECT_TRUE(fileBytes("NEW.DAT") == saveBytes(before));
    fs::permissions(sandbox.game(), fs::perms::owner_all);
    EXPECT_EQ(namesHere(), (std::vector<std::string>{"NEW.DAT", "OLD.DAT"}));
}

// The game's directory removed under the running game: the save says so, and once a directory
// is made again under its path, saves and loads find it there.
TEST(SaveFaults, ARemovedDirectoryIsNamedAndFoundAgainOnceMadeAgain) {
    Sandbox sandbox;
    const auto around = sandbox.around();
    GameRun run;
    startPlayedGame(run);
    const auto before = saveRecords(run.state);
    fs::remove(sandbox.game());
    EXPECT_TRUE(saveAs(run, {"gone"}).scriptRanOut());
    expectRefusedSaves(run, before, "Path not found", 1);

    fs::create_directory(sandbox.game());
    EXPECT_TRUE(saveAs(run, {"back"}).scriptRanOut());
    EXPECT_EQ(run.count("Exit(y/n)?"), 1u) << run.transcript;
    EXPECT_TRUE(fileBytes(sandbox.game() / "BACK.DAT") == saveBytes(before));

    fs::remove_all(sandbox.game());
    fs::create_directory(sandbox.game());
    writeFileBytes(sandbox.game() / "LOAD.DAT", saveBytes({5, 0, 0, 321}));
    EXPECT_EQ(run.run([&] { loadGame(run.state, run.console, "load"); }).kind,
              RunEnd::Kind::Returned);
    EXPECT_EQ(run.state.money, 321);
    EXPECT_EQ(treeOf(sandbox.game()).size(), 1u);
    EXPECT_EQ(sandbox.around(), around);
}

TEST(SaveFaults, AFileThatCannotBeReplacedKeepsItsBytesAndTheGame) {
    Sandbox sandbox;
    const std::string old = saveBytes({8, 0, 0, 99}, "") + "kept byte for byte";
    writeFileBytes("OLD.DAT", old);
    std::optional<ImmutableFile> immutable;
    if (geteuid() == 0) {
        immutable.emplace("OLD.DAT");
        if (!immutable->set()) GTEST_SKIP() << "this file system has no immutable files";
    } else {
        fs::permissions("OLD.DAT", fs::perms(0444));
    }

    GameRun run;
    startPlayedGame(run);
    const auto before = saveRecords(run.state);
    EXPECT_TRUE(saveAs(run, {"old", "Old"}).scriptRanOut());

    expectRefusedSaves(run, before, "Permission denied", 2);
    EXPECT_EQ(fileBytes("OLD.DAT"), old);
    EXPECT_EQ(namesHere(), std::vector<std::string>{"OLD.DAT"});
}

TEST(SaveFaults, AFullDiskKeepsTheOldSaveAndTheNextSaveWorksOnceThereIsRoom) {
    if (!privateMountsPossible()) {
        GTEST_SKIP() << "a full disk needs a small mount; the failing-write seam of the record "
                        "files covers it in the core tests";
    }
    Sandbox sandbox;
    const fs::path disk = sandbox.root() / "small";
    ScratchMount mount(disk, "size=32k");
    fs::current_path(disk);
    const std::string old = saveBytes({7, 0, 0, 5}, "");
    writeFileBytes("OLD.DAT", old);
    fillDisk("FILLER");

    GameRun run;
    startPlayedGame(run);
    const auto before = saveRecords(run.state);
    run.keys.type("8\nold\n\n8\nnew\n\n");
    // Room again: the player deleted something; this save goes through and she plays on.
    run.keys.type("1\n");
    run.keys.pressKey(KeyPress::other());
    run.keys.type("8\nold\nn\n");
    bool freed = false;
    run.keys.onShow([&](const Screen& screen) {
        run.transcript += screen.output();
        if (!freed && screen.rowText(1).starts_with("GRANNY'S STATUS")) {
            fs::remove("FILLER");
            freed = true;
        }
    });
    EXPECT_TRUE(run.run([&] { mainLoop(run.state, run.console); }).scriptRanOut());

    EXPECT_EQ(run.count("\nDisk full\n"), 2u) << run.transcript;
    EXPECT_EQ(run.count("Exit(y/n)?"), 1u) << run.transcript;
    EXPECT_EQ(saveRecords(run.state), before);
    EXPECT_TRUE(fileBytes("OLD.DAT") == saveBytes(before, old));
    EXPECT_EQ(namesHere(), std::vector<std::string>{"OLD.DAT"});
    fs::current_path(sandbox.game());
}

// A save over a sparse 2 GiB file: once the whole file was copied, holes and all, and the game
// stood still while 2 GiB went to the disk. Now the values go in and the holes stay.
TEST(SaveFaults, ALongSparseOldSaveIsSavedWithoutCopyingIt) {
    Sandbox sandbox;
    constexpr off_t kLength = off_t{2} << 30;
    const std::string tail = "the last bytes of a long save";
    {
        const int fd = ::open("BIG.DAT", O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, kLength), 0);
        ASSERT_EQ(pwrite(fd, tail.data(), tail.size(), kLength - off_t(tail.size())),
                  ssize_t(tail.size()));
        ::close(fd);
    }

    GameRun run;
    startPlayedGame(run);
    const auto before = saveRecords(run.state);
    EXPECT_TRUE(saveAs(run, {"big"}).scriptRanOut());

    EXPECT_EQ(run.count("Exit(y/n)?"), 1u) << run.transcript;
    struct stat info {};
    ASSERT_EQ(::stat("BIG.DAT", &info), 0);
    EXPECT_EQ(info.st_size, kLength);
    EXPECT_LT(info.st_blocks * 512, 1 << 20);
    const int fd = ::open("BIG.DAT", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::string head(saveBytes(before).size(), '\0');
    EXPECT_EQ(pread(fd, head.data(), head.size(), 0), ssize_t(head.size()));
    std::string end(tail.size(), '\0');
    EXPECT_EQ(pread(fd, end.data(), end.size(), kLength - off_t(tail.size())), ssize_t(end.size()));
    ::close(fd);
    EXPECT_EQ(head, saveBytes(before));
    EXPECT_EQ(end, tail);
    EXPECT_EQ(namesHere(), std::vector<std::string>{"BIG.DAT"});
}

}  // namespace
}  // namespace wex::test_support
