#include <fcntl.h>
#include <gtest/gtest.h>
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
using testing::fileBytes;
using testing::TempDir;
using testing::writeFileBytes;

std::string patternBytes(std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>((i * 53 + 7) & 0xFF);
    return bytes;
}

std::vector<float> saveValues() {
    std::vector<float> values;
    for (int record = 1; record <= 23; ++record) values.push_back(0.25f * record - 2.0f);
    return values;
}

std::set<std::string> namesIn(const fs::path& path) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(path)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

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

class ReplaceNumberRecordsTest : public ::testing::Test {
  protected:
    TempDir dir;

    // What writing the records one by one through a RecordFile gives.
    std::string writtenOneByOne(const std::optional<std::string>& before,
                                const std::vector<float>& values) {
        if (before) writeFileBytes("REFERENCE.DAT", *before);
        {
            RecordFile file("REFERENCE.DAT");
            for (std::size_t i = 0; i < values.size(); ++i) {
                file.write(static_cast<int>(i) + 1, values[i]);
            }
        }
        std::string bytes = fileBytes("REFERENCE.DAT");
        fs::remove("REFERENCE.DAT");
        return bytes;
    }
};

TEST_F(ReplaceNumberRecordsTest, GivesTheBytesOfRecordsWrittenOneByOne) {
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
        fs::remove("SAVE.DAT");
    }
}

TEST_F(ReplaceNumberRecordsTest, ANewSaveIs2820BytesAndALongerOneKeepsItsTail) {
    const std::vector<float> values = saveValues();
    replaceNumberRecords("NEW.DAT", values);
    EXPECT_EQ(fs::file_size("NEW.DAT"), 2820u);

    const std::string before = patternBytes(3000);
    writeFileBytes("OLD.DAT", before);
    replaceNumberRecords("OLD.DAT", values);
    const std::string after = fileBytes("OLD.DAT");
    ASSERT_EQ(after.size(), 3000u);
    EXPECT_EQ(after.substr(2820), before.substr(2820));
    RecordFile file("OLD.DAT");
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(file.readNumber(static_cast<int>(i) + 1), values[i]) << i;
    }
}

TEST_F(ReplaceNumberRecordsTest, KeepsTheOldFilesPermissionBits) {
    writeFileBytes("MODE.DAT", patternBytes(10));
    fs::permissions("MODE.DAT",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    replaceNumberRecords("MODE.DAT", saveValues());
    EXPECT_EQ(permissionsOf("MODE.DAT"),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A new file gets the mode a RecordFile would have created it with.
    { RecordFile plain("PLAIN.DAT"); }
    replaceNumberRecords("FRESH.DAT", saveValues());
    EXPECT_EQ(permissionsOf("FRESH.DAT"), permissionsOf("PLAIN.DAT"));
}

TEST_F(ReplaceNumberRecordsTest, ADirectoryUnderTheNameIsRefusedAndKept) {
    fs::create_directory("ROOM.DAT");
    writeFileBytes("ROOM.DAT/INSIDE", "x");
    EXPECT_EQ(errorOf([] { replaceNumberRecords("ROOM.DAT", saveValues()); }),
              "Path/File access error");
    EXPECT_EQ(fileBytes("ROOM.DAT/INSIDE"), "x");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"ROOM.DAT"});
}

TEST_F(ReplaceNumberRecordsTest, AReadOnlyDirectoryLeavesTheOldFileWhole) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write into a read-only directory";
    const std::string before = patternBytes(3000);
    writeFileBytes("SAVE.DAT", before);
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(errorOf([] { replaceNumberRecords("SAVE.DAT", saveValues()); }), "Permission denied");
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(fileBytes("SAVE.DAT"), before);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"SAVE.DAT"});
}

TEST_F(ReplaceNumberRecordsTest, AWriteProtectedSaveIsNotReplacedBehindItsBack) {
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
    SetPermissions,
    Flush,
    Close,
    Rename
};

class FaultyFiles : public FileSystem {
  public:
    FaultyFiles(Step step, int error) : step_(step), error_(error) {}

    int open(const char* name, int flags, mode_t mode) const override {
        if (step_ == Step::CreateTemporary && (flags & O_EXCL)) return fail();
        return FileSystem::open(name, flags, mode);
    }
    ssize_t writeAt(int fd, const void* bytes, std::size_t count, off_t offset) const override {
        if (step_ == Step::WriteTemporary) return fail();
        if (step_ == Step::WriteTail && offset > 0) return fail();
        // The first write stops short, the next one puts nothing: the disk is full.
        if (step_ == Step::ShortWrite)
            return wrote_++ == 0 ? FileSystem::writeAt(fd, bytes, 10, offset) : 0;
        return FileSystem::writeAt(fd, bytes, count, offset);
    }
    int setPermissions(int fd, mode_t mode) const override {
        return step_ == Step::SetPermissions ? fail() : FileSystem::setPermissions(fd, mode);
    }
    int flush(int fd) const override {
        return step_ == Step::Flush ? fail() : FileSystem::flush(fd);
    }
    int close(int fd) const override {
        const int result = FileSystem::close(fd);
        return step_ == Step::Close && closes_++ == 0 ? fail() : result;
    }
    int rename(const char* from, const char* to) const override {
        return step_ == Step::Rename ? fail() : FileSystem::rename(from, to);
    }

  private:
    int fail() const {
        errno = error_;
        return -1;
    }
    Step step_;
    int error_;
    mutable int wrote_ = 0;
    mutable int closes_ = 0;
};

TEST_F(ReplaceNumberRecordsTest, AFailureAtAnyStepLeavesTheOldFileWholeAndNoTemporaryFile) {
    struct {
        Step step;
        int error;
        const char* message;
    } const faults[] = {
        {Step::CreateTemporary, ENOSPC, "Disk full"},
        {Step::CreateTemporary, EMFILE, "Too many files"},
        {Step::CreateTemporary, EACCES, "Permission denied"},
        {Step::WriteTemporary, ENOSPC, "Disk full"},
        {Step::WriteTemporary, EDQUOT, "Disk full"},
        {Step::WriteTemporary, EIO, "Device I/O error"},
        {Step::WriteTail, ENOSPC, "Disk full"},
        {Step::ShortWrite, 0, "Disk full"},
        {Step::SetPermissions, EPERM, "Permission denied"},
        {Step::Flush, EIO, "Device I/O error"},
        {Step::Flush, ENOSPC, "Disk full"},
        {Step::Close, EIO, "Device I/O error"},
        {Step::Rename, EROFS, "Permission denied"},
        {Step::Rename, EBUSY, "Path/File access error"},
    };
    // Long enough that the tail is copied after the records are written.
    const std::string before = patternBytes(5000);
    for (const auto& fault : faults) {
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

// Once the rename is done the new save is in place; a failed directory sync is still reported.
TEST_F(ReplaceNumberRecordsTest, ADirectorySyncFailureIsReportedWithTheNewSaveInPlace) {
    const std::vector<float> values = saveValues();
    const std::string expected = writtenOneByOne(std::nullopt, values);
    struct {
        int error;
        const char* message;
    } const cases[] = {{EIO, "Device I/O error"}, {EINVAL, ""}};
    for (const auto& c : cases) {
        writeFileBytes("SAVE.DAT", "");
        const UnsyncableDirectory files(c.error);
        EXPECT_EQ(errorOf([&] { replaceNumberRecords("SAVE.DAT", values, files); }), c.message)
            << c.error;
        EXPECT_EQ(fileBytes("SAVE.DAT"), expected) << c.error;
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"SAVE.DAT"}) << c.error;
    }
}

TEST_F(ReplaceNumberRecordsTest, TheLongestNameStillGetsATemporaryFileBesideIt) {
    const std::string name(255, 'L');
    replaceNumberRecords(name, saveValues());
    EXPECT_EQ(fs::file_size(name), 2820u);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{name});
}

}  // namespace
}  // namespace wex
