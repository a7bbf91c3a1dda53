/*
 * Checks how replaceNumberRecords puts the values of a save into a file: the result must have the
 * bytes a RecordFile gives when it writes the values one by one, with no stray name left beside
 * it. The tests use relative names and list dir.path(), so they count on TempDir making its
 * directory the current one. Where a failure or a limit is needed, a class derived from FileSystem
 * overrides a few calls, passes the rest on and goes in as the third argument. Inode numbers tell
 * the two ways of saving apart: a changed one means the file was replaced, an unchanged one that
 * it was written in place.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/file_system.h"
#include "core/program_end.h"
#include "core/record_file.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace wex {
namespace {

namespace fs = std::filesystem;
using test_support::fileBytes;
using test_support::TempDir;
using test_support::writeFileBytes;

// Byte i is (i * 53 + 7) mod 256: 7, 60, 113 and so on, with 272 wrapping to 16 at i = 5. As 53 is
// odd, 256 bytes in a row hold each value once, so a tail that is zeroed or copied from a wrong
// offset shows up, unless it is off by a multiple of 256.
std::string patternBytes(std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>((i * 53 + 7) & 0xFF);
    return bytes;
}

// Gives -1.75 for record 1, 0 for record 8 and 3.75 for record 23. Quarters have an exact float
// form, so values read back can be compared with EXPECT_EQ. Records count from 1 but the vector
// from 0, hence the + 1 wherever the tests write or read by index.
std::vector<float> saveValues() {
    std::vector<float> values;
    for (int record = 1; record <= 23; ++record) values.push_back(0.25f * record - 2.0f);
    return values;
}

// The iterator leaves out "." and ".." but gives hidden names, so a forgotten temporary file is
// seen. A set makes the comparison independent of the order in which the directory lists its
// entries.
std::set<std::string> namesIn(const fs::path& path) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(path)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// An empty result means that the call ended without an error, so comparing with "" asserts
// success. Exceptions other than ConsoleError pass through and fail the test.
template <class Call>
std::string errorOf(Call call) {
    try {
        call();
    } catch (const ConsoleError& error) {
        return error.what();
    }
    return "";
}

fs::perms permissionsOf(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::mask;
}

// EXPECT_EQ is used because the ASSERT macros return without a value and so cannot stand in a
// function that gives one. After a failed stat the test goes on, and the zeroed struct keeps the
// result defined.
struct stat statusOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

ino_t inodeOf(const fs::path& path) {
    return statusOf(path).st_ino;
}

// O_TMPFILE is made of several bits, one of them O_DIRECTORY, so the whole mask is compared: a
// plain test for non-zero would also match the opening of a directory. O_EXCL marks the other
// kind, a file created under a name that must be new.
bool isTemporaryOpen(int flags) {
    return (flags & O_TMPFILE) == O_TMPFILE || (flags & O_EXCL) != 0;
}

class ReplaceNumberRecords : public testing::Test {
  protected:
    TempDir dir;

    // What writing the records one by one through a RecordFile gives.
    std::string writtenOneByOne(const std::optional<std::string>& before,
                                const std::vector<float>& values) {
        // nullopt stands for no file at all, a different start from a file of no bytes.
        if (before) writeFileBytes("REFERENCE.DAT", *before);
        {
            // The inner block ends the RecordFile's life before the bytes are read back, so
            // nothing it does on destruction can come too late for the reference.
            RecordFile file("REFERENCE.DAT");
            for (std::size_t i = 0; i < values.size(); ++i) {
                file.write(static_cast<int>(i) + 1, values[i]);
            }
        }
        std::string bytes = fileBytes("REFERENCE.DAT");
        // Removed because the tests compare whole directory listings, where this name would count
        // as a stray one.
        fs::remove("REFERENCE.DAT");
        return bytes;
    }
};

TEST_F(ReplaceNumberRecords, GivesTheBytesOfRecordsWrittenOneByOne) {
    // The lengths lie around the record layout: 2820 is 22 * 128 + 4, the end of the 23rd
    // four-byte number when records start 128 bytes apart. So 4 stops right after the first
    // number, 129 one byte into the second record, 2820 at the last number, and 3000 leaves a tail
    // of 180 bytes to keep.
    const std::optional<std::string> befores[] = {
        std::nullopt,      std::string(),      patternBytes(4),    patternBytes(100),
        patternBytes(129), patternBytes(2820), patternBytes(3000), patternBytes(200000),
    };
    const std::vector<float> values = saveValues();
    for (const auto& before : befores) {
        const std::string label = before ? std::to_string(before->size()) + " bytes" : "no file";
        const std::string expected = writtenOneByOne(before, values);
        if (before) writeFileBytes("SAVE.DAT", *before);
        replaceNumberRecords("SAVE.DAT", values);
        EXPECT_EQ(fileBytes("SAVE.DAT"), expected) << label;
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"SAVE.DAT"}) << label;
        // Each round must start without the file, or the length left by the previous round would
        // be the old save.
        fs::remove("SAVE.DAT");
    }
}

TEST_F(ReplaceNumberRecords, ANewSaveIs2820BytesAndALongerOneKeepsItsTail) {
    const std::vector<float> values = saveValues();
    replaceNumberRecords("NEW.DAT", values);
    EXPECT_EQ(fs::file_size("NEW.DAT"), 2820u);

    const std::string before = patternBytes(3000);
    writeFileBytes("OLD.DAT", before);
    replaceNumberRecords("OLD.DAT", values);
    const std::string after = fileBytes("OLD.DAT");
    // An ASSERT, since substr(2820) throws when the string is shorter than that.
    ASSERT_EQ(after.size(), 3000u);
    EXPECT_EQ(after.substr(2820), before.substr(2820));
    RecordFile file("OLD.DAT");
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(file.readNumber(static_cast<int>(i) + 1), values[i]) << i;
    }
}

TEST_F(ReplaceNumberRecords, KeepsTheOldFilesPermissionBits) {
    writeFileBytes("MODE.DAT", patternBytes(10));
    fs::permissions("MODE.DAT",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    replaceNumberRecords("MODE.DAT", saveValues());
    EXPECT_EQ(permissionsOf("MODE.DAT"),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A new file gets the mode a RecordFile would have created it with.
    { RecordFile plain("PLAIN.DAT"); }
    // Compared with a file made by RecordFile rather than with a fixed mode, since the mode of a
    // new file depends on the umask the tests run under.
    replaceNumberRecords("FRESH.DAT", saveValues());
    EXPECT_EQ(permissionsOf("FRESH.DAT"), permissionsOf("PLAIN.DAT"));
}

TEST_F(ReplaceNumberRecords, ADirectoryUnderTheNameIsRefusedAndKept) {
    fs::create_directory("ROOM.DAT");
    // The file inside shows that the directory was neither emptied nor swapped for another.
    writeFileBytes("ROOM.DAT/INSIDE", "x");
    EXPECT_EQ(errorOf([] { replaceNumberRecords("ROOM.DAT", saveValues()); }),
              "Path/File access error");
    EXPECT_EQ(fileBytes("ROOM.DAT/INSIDE"), "x");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"ROOM.DAT"});
}

// No temporary file can be made beside a save in a directory we may not write, but a save
// we may write takes the values in place, as its record layout allows.
TEST_F(ReplaceNumberRecords, AReadOnlyDirectoryTakesAWritableSaveInPlaceAndRefusesANewOne) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write into a read-only directory";
    const std::string before = patternBytes(3000);
    const std::string expected = writtenOneByOne(before, saveValues());
    writeFileBytes("SAVE.DAT", before);
    fs::permissions("SAVE.DAT", fs::perms(0666));
    const ino_t inode = inodeOf("SAVE.DAT");
    // With mode 0500 names can still be looked up, but none can be made, renamed or removed. The
    // reference file and the old save therefore have to be written before this line.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);

    // Going through errorOf keeps a ConsoleError from leaving the test before the directory's
    // rights are given back below; without them its files could not be removed.
    EXPECT_EQ(errorOf([] { replaceNumberRecords("SAVE.DAT", saveValues()); }), "");
    EXPECT_EQ(errorOf([] { replaceNumberRecords("NEW.DAT", saveValues()); }), "Permission denied");
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(fileBytes("SAVE.DAT"), expected);
    // The same inode shows that the values went into the existing file, with no other file moved
    // over it.
    EXPECT_EQ(inodeOf("SAVE.DAT"), inode);
    EXPECT_EQ(permissionsOf("SAVE.DAT"), fs::perms(0666));
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"SAVE.DAT"});
}

// A rename needs write permission on the directory, not on the file it replaces, so it would
// succeed over a file of mode 0400. The refusal expected here has to come from the old file's own
// permissions.
TEST_F(ReplaceNumberRecords, AWriteProtectedSaveIsNotReplacedBehindItsBack) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
    const std::string before = patternBytes(300);
    writeFileBytes("SAVE.DAT", before);
    fs::permissions("SAVE.DAT", fs::perms::owner_read);
    EXPECT_EQ(errorOf([] { replaceNumberRecords("SAVE.DAT", saveValues()); }), "Permission denied");
    EXPECT_EQ(fileBytes("SAVE.DAT"), before);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"SAVE.DAT"});
}

// The system calls, with one step made to fail.
enum class Step {
    CreateTemporary,
    WriteTemporary,
    WriteTail,
    ShortWrite,
    SetOwner,
    SetPermissions,
    Flush,
    Link,
    Close,
    Rename
};

// Makes the one step given to the constructor fail with the given errno and leaves the other calls
// to the real file system, so that a test sees the clean-up after that step alone. The overrides
// are const, which is why the counters are mutable.
class FaultyFiles : public FileSystem {
  public:
    FaultyFiles(Step step, int error) : step_(step), error_(error) {}

    int open(const char* name, int flags, mode_t mode) const override {
        // Both kinds of temporary file are refused, nameless and named; if one kind still worked,
        // a save could fall back on it and succeed.
        if (step_ == Step::CreateTemporary && isTemporaryOpen(flags)) return fail();
        return FileSystem::open(name, flags, mode);
    }
    ssize_t writeAt(int fd, const void* bytes, std::size_t count, off_t offset) const override {
        if (step_ == Step::WriteTemporary) return fail();
        // A write at offset 0 passes, so the failure comes further into the file, where the old
        // tail goes.
        if (step_ == Step::WriteTail && offset > 0) return fail();
        // The first write stops short, the next one puts nothing: the disk is full.
        if (step_ == Step::ShortWrite)
            return wrote_++ == 0 ? FileSystem::writeAt(fd, bytes, 10, offset) : 0;
        return FileSystem::writeAt(fd, bytes, count, offset);
    }
    int setOwner(int fd, uid_t owner, gid_t group) const override {
        return step_ == Step::SetOwner ? fail() : FileSystem::setOwner(fd, owner, group);
    }
    int setPermissions(int fd, mode_t mode) const override {
        return step_ == Step::SetPermissions ? fail() : FileSystem::setPermissions(fd, mode);
    }
    int link(int fd, const char* name) const override {
        return step_ == Step::Link ? fail() : FileSystem::link(fd, name);
    }
    int flush(int fd) const override {
        return step_ == Step::Flush ? fail() : FileSystem::flush(fd);
    }
    int close(int fd) const override {
        // The descriptor is really closed before the failure is reported, so none leaks and the
        // temporary file is not kept open by the fake. Just the first close fails; later ones give
        // their true result.
        const int result = FileSystem::close(fd);
        return step_ == Step::Close && closes_++ == 0 ? fail() : result;
    }
    int rename(const char* from, const char* to) const override {
        return step_ == Step::Rename ? fail() : FileSystem::rename(from, to);
    }

  private:
    // Follows the convention of system calls, -1 with the reason in errno, from which the expected
    // message is derived.
    int fail() const {
        errno = error_;
        return -1;
    }
    Step step_;
    int error_;
    // Counts the writes of ShortWrite: the first puts 10 bytes, later ones return 0 without
    // setting errno. That is why its row in the table has error 0 and still expects "Disk full".
    mutable int wrote_ = 0;
    mutable int closes_ = 0;
};

// The pairs show that the message follows the errno more than the step: ENOSPC and EDQUOT give
// "Disk full", EPERM and EROFS "Permission denied". Some pairs are left out because they are no
// failure: EACCES or EPERM on creating the temporary file leads to writing in place, and EPERM on
// setting the owner is tolerated, as later tests check.
TEST_F(ReplaceNumberRecords, AFailureAtAnyStepLeavesTheOldFileWholeAndNoTemporaryFile) {
    struct {
        Step step;
        int error;
        const char* message;
    } const faults[] = {
        {Step::CreateTemporary, ENOSPC, "Disk full"},
        {Step::CreateTemporary, EMFILE, "Too many files"},
        {Step::WriteTemporary, ENOSPC, "Disk full"},
        {Step::WriteTemporary, EDQUOT, "Disk full"},
        {Step::WriteTemporary, EIO, "Device I/O error"},
        {Step::WriteTail, ENOSPC, "Disk full"},
        {Step::ShortWrite, 0, "Disk full"},
        {Step::SetOwner, EIO, "Device I/O error"},
        {Step::SetPermissions, EPERM, "Permission denied"},
        {Step::Flush, EIO, "Device I/O error"},
        {Step::Flush, ENOSPC, "Disk full"},
        {Step::Link, ENOSPC, "Disk full"},
        {Step::Link, EMLINK, "Path/File access error"},
        {Step::Close, EIO, "Device I/O error"},
        {Step::Rename, EROFS, "Permission denied"},
        {Step::Rename, EBUSY, "Path/File access error"},
    };
    // Long enough that the tail is copied after the records are written.
    const std::string before = patternBytes(5000);
    for (const auto& fault : faults) {
        // Written anew for each fault, so that damage done by one case cannot carry over into the
        // next.
        writeFileBytes("SAVE.DAT", before);
        const FaultyFiles files(fault.step, fault.error);
        const std::vector<float> values = saveValues();
        EXPECT_EQ(errorOf([&] { replaceNumberRecords("SAVE.DAT", values, files); }), fault.message)
            << static_cast<int>(fault.step) << " " << fault.error;
        EXPECT_EQ(fileBytes("SAVE.DAT"), before) << static_cast<int>(fault.step);
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"SAVE.DAT"})
            << static_cast<int>(fault.step);
    }
}

// Fails just the sync of the directory, which comes after the rename, so the new content is
// already under its name when the error appears.
class UnsyncableDirectory : public FileSystem {
  public:
    explicit UnsyncableDirectory(int error) : error_(error) {}
    int flushDirectory() const override {
        errno = error_;
        return -1;
    }

  private:
    int error_;
};

// Once the rename is done the new save is in place; a failed directory sync is still reported,
// but not one the directory cannot take (EINVAL) or one it may not be opened for (EACCES).
TEST_F(ReplaceNumberRecords, ADirectorySyncFailureIsReportedWithTheNewSaveInPlace) {
    const std::vector<float> values = saveValues();
    // The reference starts from no file while the cases start from an empty one; both have nothing
    // to keep, so the same bytes are expected.
    const std::string expected = writtenOneByOne(std::nullopt, values);
    struct {
        int error;
        const char* message;
    } const cases[] = {{EIO, "Device I/O error"}, {EINVAL, ""}, {EACCES, ""}};
    for (const auto& c : cases) {
        // Emptied in each round, so that the expected content must come from this save and not
        // from the one before.
        writeFileBytes("SAVE.DAT", "");
        const UnsyncableDirectory files(c.error);
        EXPECT_EQ(errorOf([&] { replaceNumberRecords("SAVE.DAT", values, files); }), c.message)
            << c.error;
        EXPECT_EQ(fileBytes("SAVE.DAT"), expected) << c.error;
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"SAVE.DAT"}) << c.error;
    }
}

TEST_F(ReplaceNumberRecords, TheLongestNameStillGetsATemporaryFileBesideIt) {
    // 255 characters is the usual limit for one file name, so nothing can be added to this one. A
    // temporary name built from it has to be cut to fit.
    const std::string name(255, 'L');
    replaceNumberRecords(name, saveValues());
    EXPECT_EQ(fs::file_size(name), 2820u);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{name});
}

// The directory refuses every new file: a save that is there takes the values in place.
class NoNewFiles : public FileSystem {
  public:
    explicit NoNewFiles(int error) : error_(error) {}
    int open(const char* name, int flags, mode_t mode) const override {
        // O_CREAT is refused even when the file exists. A save in place therefore passes here only
        // if it opens the old file without that flag.
        if (isTemporaryOpen(flags) || (flags & O_CREAT)) {
            errno = error_;
            return -1;
        }
        return FileSystem::open(name, flags, mode);
    }

  private:
    int error_;
};

TEST_F(ReplaceNumberRecords, WhenNoTemporaryFileCanBeMadeASaveThatIsThereIsWrittenInPlace) {
    // 3000 bytes leave a tail to keep, 100 bytes make the file grow in place, and without a file
    // there is nothing to write into, so the error must come out.
    const std::optional<std::string> befores[] = {patternBytes(3000), patternBytes(100),
                                                  std::nullopt};
    const std::vector<float> values = saveValues();
    // EACCES and EPERM are the two errors that allow writing in place; a full disk, for one, is
    // reported instead, as the fault table shows.
    for (const int error : {EACCES, EPERM}) {
        for (const auto& before : befores) {
            const std::string label =
                std::to_string(error) + " " + (before ? std::to_string(before->size()) : "no file");
            const NoNewFiles files(error);
            if (!before) {
                EXPECT_EQ(errorOf([&] { replaceNumberRecords("SAVE.DAT", values, files); }),
                          "Permission denied")
                    << label;
                EXPECT_TRUE(namesIn(dir.path()).empty()) << label;
                continue;
            }
            const std::string expected = writtenOneByOne(before, values);
            writeFileBytes("SAVE.DAT", *before);
            const ino_t inode = inodeOf("SAVE.DAT");
            EXPECT_EQ(errorOf([&] { replaceNumberRecords("SAVE.DAT", values, files); }), "")
                << label;
            EXPECT_EQ(fileBytes("SAVE.DAT"), expected) << label;
            EXPECT_EQ(inodeOf("SAVE.DAT"), inode) << label;
            EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"SAVE.DAT"}) << label;
            fs::remove("SAVE.DAT");
        }
    }
}

// Notes which names the directory holds whenever the new content is written; the file
// system may be made to lack files without a name.
class WatchedWrites : public FileSystem {
  public:
    // Zero leaves nameless files alone; another value is the errno with which opening one fails.
    explicit WatchedWrites(int namelessError) : namelessError_(namelessError) {}
    int open(const char* name, int flags, mode_t mode) const override {
        if (namelessError_ != 0 && (flags & O_TMPFILE) == O_TMPFILE) {
            errno = namelessError_;
            return -1;
        }
        return FileSystem::open(name, flags, mode);
    }
    ssize_t writeAt(int fd, const void* bytes, std::size_t count, off_t offset) const override {
        // A set of listings merges equal ones, so a single element at the end means that the
        // directory looked the same at each write, however many writes there were.
        namesAtWrites.insert(namesIn("."));
        return FileSystem::writeAt(fd, bytes, count, offset);
    }
    mutable std::set<std::set<std::string>> namesAtWrites;

  private:
    int namelessError_;
};

// A process killed while the new content is written leaves no name behind, where the file
// system has files without a name; elsewhere a hidden temporary name serves.
TEST_F(ReplaceNumberRecords, TheNewContentIsWrittenToAFileWithoutANameWhereThereAreSuch) {
    {
        // The probe has no name, so it is gone once it is closed and leaves nothing to clean up.
        const int probe = ::open(".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (probe < 0) GTEST_SKIP() << "this file system has no files without a name";
        ::close(probe);
    }
    const std::string before = patternBytes(5000);
    const std::string expected = writtenOneByOne(before, saveValues());
    // With 0 the nameless file is used. EOPNOTSUPP is what a file system without such files
    // reports, and EISDIR what a kernel that does not know the flag reports; both must lead to the
    // named temporary file.
    for (const int namelessError : {0, EOPNOTSUPP, EISDIR}) {
        writeFileBytes("SAVE.DAT", before);
        const WatchedWrites files(namelessError);
        replaceNumberRecords("SAVE.DAT", saveValues(), files);
        EXPECT_EQ(fileBytes("SAVE.DAT"), expected) << namelessError;
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"SAVE.DAT"}) << namelessError;
        ASSERT_EQ(files.namesAtWrites.size(), 1u) << namelessError;
        const std::set<std::string> whileWriting = *files.namesAtWrites.begin();
        if (namelessError == 0) {
            EXPECT_EQ(whileWriting, std::set<std::string>{"SAVE.DAT"});
        } else {
            ASSERT_EQ(whileWriting.size(), 2u) << namelessError;
            // The temporary name is the first element because '.' sorts before the 'S' of
            // SAVE.DAT.
            EXPECT_TRUE(whileWriting.begin()->starts_with(".SAVE.DAT.tmp-")) << namelessError;
        }
    }
}

// What saves of a name left when they died goes with the next save of that name; a file a
// living save holds, and every other name, stay.
TEST_F(ReplaceNumberRecords, TheNextSaveRemovesTheTemporaryFilesItsDeadSavesLeft) {
    fs::create_directory("outside");
    writeFileBytes("outside/X", "kept");
    // The names to be removed have exactly six letters or digits after ".SAVE.DAT.tmp-".
    const std::set<std::string> stale = {".SAVE.DAT.tmp-abc123", ".SAVE.DAT.tmp-ZZZZZZ",
                                         ".SAVE.DAT.tmp-000000"};
    // Each of these misses the pattern in one way: five, seven or no characters at the end, a '_'
    // or '.' among the six, another save's name, no leading dot, or lower case.
    const std::set<std::string> others = {
        ".SAVE.DAT.tmp-abc12",  ".SAVE.DAT.tmp-abc1234", ".SAVE.DAT.tmp-abc12_",
        ".SAVE.DAT.tmp-ab.123", ".OTHER.DAT.tmp-abc123", "SAVE.DAT.tmp-abc123",
        ".save.dat.tmp-abc123", ".SAVE.DAT.tmp-",        "outside",
    };
    for (const auto& name : stale) writeFileBytes(name, "left by a dead save");
    for (const auto& name : others) {
        if (name != "outside") writeFileBytes(name, "not ours");
    }
    // "dirdir", "linked" and "living" do have six letters, so the pattern alone would take them.
    // What keeps them is being a directory, being a symbolic link, and being locked.
    fs::create_directory(".SAVE.DAT.tmp-dirdir");
    fs::create_symlink("outside/X", ".SAVE.DAT.tmp-linked");
    writeFileBytes(".SAVE.DAT.tmp-living", "a save under way");
    const int living = ::open(".SAVE.DAT.tmp-living", O_RDWR | O_CLOEXEC);
    ASSERT_GE(living, 0);
    // An flock lock belongs to the open file, not to the process, so the save's own attempt to
    // lock the file through another descriptor is refused even though this same process holds it.
    ASSERT_EQ(flock(living, LOCK_EX), 0);

    replaceNumberRecords("SAVE.DAT", saveValues());

    std::set<std::string> expected = others;
    expected.insert(
        {"SAVE.DAT", ".SAVE.DAT.tmp-dirdir", ".SAVE.DAT.tmp-linked", ".SAVE.DAT.tmp-living"});
    EXPECT_EQ(namesIn(dir.path()), expected);
    EXPECT_EQ(fileBytes("outside/X"), "kept");
    ::close(living);

    // Once nobody holds it, it is as stale as the rest; the longest names have their own.
    const std::string longest(255, 'L');
    // 1 for the dot, 243 of the name and 11 for ".tmp-q1w2e3" make 255, the longest name allowed.
    // A save of the long name must cut in the same place to find its own leftovers.
    const std::string longestStale = "." + longest.substr(0, 243) + ".tmp-q1w2e3";
    writeFileBytes(longestStale, "left by a dead save");
    replaceNumberRecords("SAVE.DAT", saveValues());
    replaceNumberRecords(longest, saveValues());
    expected.erase(".SAVE.DAT.tmp-living");
    expected.insert(longest);
    EXPECT_EQ(namesIn(dir.path()), expected);
}

// Counts the bytes read and written through the seam; may share files as a reflink would.
class CountingFiles : public FileSystem {
  public:
    // With shares set, share() makes a real copy and reports success; otherwise the real call
    // decides, and its result depends on the file system.
    explicit CountingFiles(bool shares) : shares_(shares) {}
    ssize_t readAt(int fd, void* bytes, std::size_t count, off_t offset) const override {
        const ssize_t got = FileSystem::readAt(fd, bytes, count, offset);
        // A failed call returns -1, which would become a huge number once cast to size_t, so just
        // positive results are added.
        if (got > 0) read += static_cast<std::size_t>(got);
        return got;
    }
    ssize_t writeAt(int fd, const void* bytes, std::size_t count, off_t offset) const override {
        const ssize_t put = FileSystem::writeAt(fd, bytes, count, offset);
        if (put > 0) written += static_cast<std::size_t>(put);
        return put;
    }
    int share(int to, int from) const override {
        if (!shares_) return FileSystem::share(to, from);
        // The copy a reflink stands for, outside the counted calls.
        std::string bytes(static_cast<std::size_t>(kLargestCopiedFile) * 4, '\0');
        // One call is enough for the longest file shared here: the buffer holds four times
        // kLargestCopiedFile and the test uses three.
        const ssize_t got = ::pread(from, bytes.data(), bytes.size(), 0);
        if (got < 0) return -1;
        return ::pwrite(to, bytes.data(), static_cast<std::size_t>(got), 0) == got ? 0 : -1;
    }
    mutable std::size_t read = 0;
    mutable std::size_t written = 0;

  private:
    bool shares_;
};

// However long the old save, a save reads and writes its 23 records and no more: the tail,
// and the holes of a sparse file, are kept without being read.
TEST_F(ReplaceNumberRecords, ALongOldSaveCostsNoMoreThanItsRecords) {
    constexpr off_t kGiB = off_t{1} << 30;
    const std::vector<float> values = saveValues();
    // The start of the old save is a hole, which reads as zeros, so its first 2820 bytes must end
    // up like those of a save made from no file.
    const std::string head = writtenOneByOne(std::nullopt, values);
    const std::string marker = "the end of a long save";
    struct {
        off_t length;
        bool shares;
    } const cases[] = {{2 * kGiB, false}, {1024 * kGiB, false}, {3 * kLargestCopiedFile, true}};
    for (const auto& c : cases) {
        const std::string label = std::to_string(c.length) + (c.shares ? " shared" : "");
        {
            const int fd = ::open("BIG.DAT", O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0);
            // A file system that cannot hold this length fails the test, but the loop goes on with
            // the other lengths; O_TRUNC clears what is left of this file.
            if (ftruncate(fd, c.length) != 0) {
                ::close(fd);
                ADD_FAILURE() << label << ": this file system cannot hold the sparse file";
                continue;
            }
            // The marker is 22 bytes, so for 2 GiB it starts at 2147483648 - 22 = 2147483626. It
            // is the one piece of real data in the old file and shows that the tail was kept.
            const off_t at = c.length - static_cast<off_t>(marker.size());
            ASSERT_EQ(::pwrite(fd, marker.data(), marker.size(), at),
                      static_cast<ssize_t>(marker.size()));
            ::close(fd);
        }
        const ino_t inode = inodeOf("BIG.DAT");
        const CountingFiles files(c.shares);
        replaceNumberRecords("BIG.DAT", values, files);

        EXPECT_LE(files.read, head.size()) << label;
        EXPECT_EQ(files.written, head.size()) << label;
        const struct stat after = statusOf("BIG.DAT");
        EXPECT_EQ(after.st_size, c.length) << label;
        // st_blocks counts units of 512 bytes, so the file must take up less than 1 MiB of disk.
        // Filling the holes of a 2 GiB file would go far beyond that.
        EXPECT_LT(after.st_blocks * 512, 1 << 20) << label;
        // Without the simulated sharing either way of saving may be taken, depending on the file
        // system, so the inode is checked just for the shared case.
        if (c.shares) {
            EXPECT_NE(after.st_ino, inode) << label << ": replaced, not in place";
        }
        std::string bytes(head.size(), '\0');
        const int fd = ::open("BIG.DAT", O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::pread(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
        EXPECT_EQ(bytes, head) << label;
        bytes.assign(marker.size(), '\0');
        EXPECT_EQ(::pread(fd, bytes.data(), bytes.size(), c.length - off_t(marker.size())),
                  static_cast<ssize_t>(marker.size()));
        EXPECT_EQ(bytes, marker) << label;
        ::close(fd);
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"BIG.DAT"}) << label;
        fs::remove("BIG.DAT");
    }
}

// Who may set what: the owner and group both, the group alone, or neither.
class OwnershipRules : public FileSystem {
  public:
    OwnershipRules(bool mayGiveOwner, bool mayGiveGroup)
        : mayGiveOwner_(mayGiveOwner), mayGiveGroup_(mayGiveGroup) {}
    int setOwner(int fd, uid_t owner, gid_t group) const override {
        calls.emplace_back(owner, group);
        // An owner of -1 means "leave it as it is", so such a call asks for the group alone and
        // follows the group's rule; other calls follow the owner's.
        const bool allowed = owner == static_cast<uid_t>(-1) ? mayGiveGroup_ : mayGiveOwner_;
        if (!allowed) {
            errno = EPERM;
            return -1;
        }
        // An allowed call is passed on with both ids as -1, which changes nothing, so the test
        // needs no special rights.
        return FileSystem::setOwner(fd, static_cast<uid_t>(-1), static_cast<gid_t>(-1));
    }
    mutable std::vector<std::pair<uid_t, gid_t>> calls;

  private:
    bool mayGiveOwner_;
    bool mayGiveGroup_;
};

TEST_F(ReplaceNumberRecords, AReplacedSaveKeepsWhatOwnershipItMayAndItsModeAlways) {
    const std::string before = patternBytes(3000);
    const std::string expected = writtenOneByOne(before, saveValues());
    const uid_t none = static_cast<uid_t>(-1);
    const struct stat mine = [&] {
        writeFileBytes("SAVE.DAT", before);
        return statusOf("SAVE.DAT");
    }();
    using Calls = std::vector<std::pair<uid_t, gid_t>>;
    // The expected order is owner and group together first, then the group alone if that was
    // refused. In the last case both are refused and the save still succeeds, with the ids of a
    // new file.
    struct {
        bool mayGiveOwner;
        bool mayGiveGroup;
        Calls calls;
    } const cases[] = {
        {true, true, {{mine.st_uid, mine.st_gid}}},
        {false, true, {{mine.st_uid, mine.st_gid}, {none, mine.st_gid}}},
        {false, false, {{mine.st_uid, mine.st_gid}, {none, mine.st_gid}}},
    };
    for (const auto& c : cases) {
        writeFileBytes("SAVE.DAT", before);
        fs::permissions("SAVE.DAT", fs::perms(0604));
        const OwnershipRules files(c.mayGiveOwner, c.mayGiveGroup);
        EXPECT_EQ(errorOf([&] { replaceNumberRecords("SAVE.DAT", saveValues(), files); }), "");
        EXPECT_EQ(files.calls, c.calls) << c.mayGiveOwner << c.mayGiveGroup;
        EXPECT_EQ(fileBytes("SAVE.DAT"), expected);
        EXPECT_EQ(permissionsOf("SAVE.DAT"), fs::perms(0604));
    }
}

TEST_F(ReplaceNumberRecords, AsRootAReplacedSaveKeepsAnotherUsersOwnership) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    writeFileBytes("SAVE.DAT", patternBytes(3000));
    // Root's own files would keep root's ids by chance, so the old save is given to ids that a new
    // file would not get by itself.
    ASSERT_EQ(::chown("SAVE.DAT", 65534, 65534), 0);
    fs::permissions("SAVE.DAT", fs::perms(0640));
    const ino_t inode = inodeOf("SAVE.DAT");
    replaceNumberRecords("SAVE.DAT", saveValues());
    const struct stat after = statusOf("SAVE.DAT");
    // A save in place would keep the ownership without any effort, so the test also makes sure
    // that the file really was replaced.
    EXPECT_NE(after.st_ino, inode);
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace wex
