/*
 * Checks record files byte by byte, along with the names they may have and the messages their
 * failures give. Record n starts at byte (n - 1) * 128 and holds either a four-byte float or a
 * text behind a two-byte length. Many tests write through RecordFile, let it go out of scope, and
 * then compare the raw bytes on disk; others plant raw bytes and read them back. Refusals are
 * compared by message through errorOf, usually followed by a check that the disk is unchanged. The
 * last two tests run the same failures through the console, where they end the program.
 */
#include "core/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/file_errors.h"
#include "core/program_end.h"
#include "support/console_harness.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace wex {
namespace {

namespace fs = std::filesystem;
using test_support::ConsoleHarness;
using test_support::fileBytes;
using test_support::TempDir;
using test_support::writeFileBytes;

// Bytes that differ from their neighbours, so a moved or lost byte shows.
std::string patternBytes(std::size_t length) {
    // The step 37 is odd, so the values repeat only after 256 bytes: 11, 48, 85 and so on. A shift
    // by one record of 128 bytes therefore shows too.
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>((i * 37 + 11) & 0xFF);
    return bytes;
}

std::string littleEndian(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    // Shifting fixes the byte order whatever the host uses: 10.0f is 0x41200000 and gives 00 00 20
    // 41.
    return {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
            static_cast<char>((bits >> 16) & 0xFF), static_cast<char>(bits >> 24)};
}

float floatFromBytes(unsigned char b0, unsigned char b1, unsigned char b2, unsigned char b3) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(b0) | (std::uint32_t{b1} << 8) |
                                (std::uint32_t{b2} << 16) | (std::uint32_t{b3} << 24));
}

// The message of the ConsoleError that the call throws, or "" when it throws none.
template <class Call>
std::string errorOf(Call call) {
    // Only ConsoleError is turned into text. Another exception type passes through and fails the
    // test.
    try {
        call();
    } catch (const ConsoleError& error) {
        return error.what();
    }
    return "";
}

// Root bypasses the permission bits, so tests that depend on a refusal skip themselves.
bool runningAsRoot() {
    return geteuid() == 0;
}

class RecordFiles : public testing::Test {
  protected:
    // Lives as long as the fixture, so the directory is there for the whole test body. The tests
    // use bare names and count on them landing here.
    TempDir dir;
};

TEST_F(RecordFiles, TwentyThreeFloatsMakeA2820ByteFileOfLittleEndianSingles) {
    {
        // The inner scope destroys the file object before the bytes are read from disk.
        RecordFile file("SAVE.DAT");
        for (int record = 1; record <= 23; ++record) file.write(record, 10.0f + record);
    }
    const std::string bytes = fileBytes("SAVE.DAT");
    // The last record is not padded to 128 bytes: 22 full records and four bytes make 2820.
    ASSERT_EQ(bytes.size(), 22u * 128 + 4);
    for (int record = 1; record <= 23; ++record) {
        EXPECT_EQ(bytes.substr((record - 1) * 128, 4), littleEndian(10.0f + record)) << record;
    }
    // The 124 bytes after each value are a gap that was never written.
    EXPECT_EQ(bytes.substr(4, 124), std::string(124, '\0'));

    // Opening an existing file must keep its contents, or these reads would give zeros.
    RecordFile again("SAVE.DAT");
    for (int record = 1; record <= 23; ++record) {
        EXPECT_EQ(again.readNumber(record), 10.0f + record) << record;
    }
}

TEST_F(RecordFiles, TenIsStoredAsTheBytesOfItsSingle) {
    { RecordFile("TEN.DAT").write(1, 10.0f); }
    // The length 4 is needed because the literal starts with zero bytes, which would otherwise end
    // the string at once.
    EXPECT_EQ(fileBytes("TEN.DAT"), std::string("\x00\x00\x20\x41", 4));
}

TEST_F(RecordFiles, ATextIsItsLengthWordThenItsBytes) {
    const std::string token = "\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7";
    ASSERT_EQ(token.size(), 15u);
    { RecordFile("PLUMTOAST.DAT").write(1, token); }
    const std::string bytes = fileBytes("PLUMTOAST.DAT");
    // Two length bytes and 15 text bytes; a text record is not padded either.
    ASSERT_EQ(bytes.size(), 17u);
    EXPECT_EQ(bytes[0], 15);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes.substr(2), token);
    EXPECT_EQ(RecordFile("PLUMTOAST.DAT").readText(1), token);
}

TEST_F(RecordFiles, WritingIntoALongerFileKeepsItsLengthAndUnwrittenBytes) {
    const std::string before = patternBytes(3000);
    // 3000 bytes reach past the 2820 that 23 float records cover, so the file has a tail that must
    // survive.
    writeFileBytes("OLD.DAT", before);
    {
        RecordFile file("OLD.DAT");
        for (int record = 1; record <= 23; ++record) file.write(record, -1.5f * record);
    }
    const std::string after = fileBytes("OLD.DAT");
    ASSERT_EQ(after.size(), 3000u);
    EXPECT_EQ(after.substr(2820), before.substr(2820));
    for (int record = 1; record <= 23; ++record) {
        const std::size_t start = (record - 1) * 128;
        EXPECT_EQ(after.substr(start, 4), littleEndian(-1.5f * record)) << record;
        // The bytes after record 23's value belong to the tail, which is compared above from byte
        // 2820.
        if (record < 23) {
            EXPECT_EQ(after.substr(start + 4, 124), before.substr(start + 4, 124)) << record;
        }
    }
}

TEST_F(RecordFiles, BytesPastTheEndReadAsZero) {
    writeFileBytes("FOUR.DAT", "\x01\x02\x03\x04");
    // The file ends inside record 1, so records 2, 3 and 5 start beyond it. A text there has the
    // length word 0 and reads as empty.
    RecordFile four("FOUR.DAT");
    EXPECT_EQ(four.readNumber(5), 0.0f);
    EXPECT_EQ(four.readNumber(2), 0.0f);
    EXPECT_EQ(four.readText(3), "");

    // A value cut short keeps the bytes that are there and gets zeros for the rest.
    writeFileBytes("SHORT.DAT", std::string("\x00\x00\x20", 3));
    // The missing top byte becomes zero, giving 0x00200000: a tiny number, but not zero. Returning
    // plain 0 for a short record would fail here.
    EXPECT_EQ(RecordFile("SHORT.DAT").readNumber(1), floatFromBytes(0x00, 0x00, 0x20, 0x00));

    // The literal is split because a and b are hex digits and would otherwise be taken into the
    // \x00 escape.
    writeFileBytes("CUT.DAT", std::string("\x05\x00"
                                          "ab",
                                          4));
    // The length word says 5 and only two bytes follow, so the text keeps its stated length and
    // ends in three zeros.
    EXPECT_EQ(RecordFile("CUT.DAT").readText(1), std::string("ab\0\0\0", 5));

    RecordFile empty("EMPTY.DAT");
    EXPECT_EQ(empty.readNumber(1), 0.0f);
    EXPECT_EQ(empty.readText(1), "");
    EXPECT_EQ(fs::file_size("FOUR.DAT"), 4u) << "reading never extends a file";
}

TEST_F(RecordFiles, AWritePastTheEndLeavesAZeroGap) {
    { RecordFile("GAP.DAT").write(3, 2.0f); }
    const std::string bytes = fileBytes("GAP.DAT");
    // Record 3 starts at byte 256 and its value takes four more.
    ASSERT_EQ(bytes.size(), 260u);
    EXPECT_EQ(bytes.substr(0, 256), std::string(256, '\0'));
    RecordFile file("GAP.DAT");
    EXPECT_EQ(file.readNumber(1), 0.0f);
    EXPECT_EQ(file.readNumber(3), 2.0f);
}

TEST_F(RecordFiles, OpeningAMissingNameLeavesAnEmptyFile) {
    ASSERT_FALSE(fs::exists("NEW.DAT"));
    { RecordFile file("NEW.DAT"); }
    ASSERT_TRUE(fs::is_regular_file("NEW.DAT"));
    EXPECT_EQ(fs::file_size("NEW.DAT"), 0u);
}

TEST_F(RecordFiles, TextLengthsBeyondARecordAreBadRecordLength) {
    // The word is low + 256 * high, and a text may have at most 126 bytes, the 128 of a record
    // less the length word. The pair {0, 1} means 256: a reader that ignored the high byte would
    // see 0 and accept it.
    struct {
        unsigned char low, high;
        bool readable;
    } const words[] = {
        {126, 0, true}, {127, 0, false}, {200, 0, false}, {0, 1, false}, {0xFF, 0xFF, false}};
    for (const auto& word : words) {
        std::string record(128, 'x');
        record[0] = static_cast<char>(word.low);
        record[1] = static_cast<char>(word.high);
        writeFileBytes("LEN.DAT", record);
        const std::string error = errorOf([] { RecordFile("LEN.DAT").readText(1); });
        EXPECT_EQ(error, word.readable ? "" : "Bad record length") << int(word.low);
    }

    RecordFile file("TEXT.DAT");
    EXPECT_EQ(errorOf([&] { file.write(1, std::string(126, 'a')); }), "");
    EXPECT_EQ(file.readText(1), std::string(126, 'a'));
    EXPECT_EQ(errorOf([&] { file.write(2, std::string(127, 'b')); }), "Bad record length");
    // Record 2 would start at byte 128, so a length word written before the refusal would make the
    // file longer.
    EXPECT_EQ(fs::file_size("TEXT.DAT"), 128u) << "a refused text writes nothing";
}

TEST_F(RecordFiles, RecordNumbersBelowOneAreRefused) {
    RecordFile file("REC.DAT");
    // The last value is the smallest int, written as a subtraction because 2147483648 does not fit
    // an int. Working out record - 1 for it would overflow, so the number has to be checked before
    // the offset is computed.
    for (int record : {0, -1, -2147483647 - 1}) {
        EXPECT_EQ(errorOf([&] { file.write(record, 1.0f); }), "Bad record number") << record;
        EXPECT_EQ(errorOf([&] { file.write(record, "A"); }), "Bad record number") << record;
        EXPECT_EQ(errorOf([&] { file.readNumber(record); }), "Bad record number") << record;
        EXPECT_EQ(errorOf([&] { file.readText(record); }), "Bad record number") << record;
    }
    EXPECT_EQ(fs::file_size("REC.DAT"), 0u);
}

TEST_F(RecordFiles, ADirectoryUnderTheNameCannotBeOpened) {
    fs::create_directory("ROOM.DAT");
    // The failure must come from opening itself, as nothing is read or written here.
    EXPECT_EQ(errorOf([] { RecordFile("ROOM.DAT"); }), "Path/File access error");
    EXPECT_TRUE(fs::is_directory("ROOM.DAT"));
}

TEST_F(RecordFiles, AReadOnlyFileIsOpenedForReadingAndRefusesWrites) {
    if (runningAsRoot()) GTEST_SKIP() << "root may write any file";
    writeFileBytes("LOCKED.DAT", littleEndian(7.0f));
    // The permission has to change before the file is opened, because the system checks it at that
    // moment.
    fs::permissions("LOCKED.DAT", fs::perms::owner_read);
    RecordFile file("LOCKED.DAT");
    EXPECT_EQ(file.readNumber(1), 7.0f);
    // Opening succeeds without write access, so the refusal comes only with the first write.
    EXPECT_EQ(errorOf([&] { file.write(1, 8.0f); }), "Permission denied");
    EXPECT_EQ(fileBytes("LOCKED.DAT"), littleEndian(7.0f));
}

TEST_F(RecordFiles, AWriteOnlyFileIsOpenedForWritingAndRefusesReads) {
    if (runningAsRoot()) GTEST_SKIP() << "root may read any file";
    writeFileBytes("DROP.DAT", littleEndian(7.0f));
    fs::permissions("DROP.DAT", fs::perms::owner_write);
    RecordFile file("DROP.DAT");
    file.write(1, 8.0f);
    EXPECT_EQ(errorOf([&] { file.readNumber(1); }), "Permission denied");
    // Read permission must come back before fileBytes can look at the result.
    fs::permissions("DROP.DAT", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fileBytes("DROP.DAT"), littleEndian(8.0f));
}

TEST_F(RecordFiles, ANewFileInAReadOnlyDirectoryIsPermissionDenied) {
    if (runningAsRoot()) GTEST_SKIP() << "root may create files anywhere";
    // Without write permission on the directory no entry can be created in it, though names can
    // still be looked up.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(errorOf([] { RecordFile("NEW.DAT"); }), "Permission denied");
    // Restored so that the directory can be cleaned up. The check above is an EXPECT, so this line
    // runs even if that check fails.
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_FALSE(fs::exists("NEW.DAT"));
}

TEST(FileErrorMessage, SystemErrorsMapToTheConsoleMessages) {
    // ELOOP and EISDIR share the message that the symbolic link and directory tests expect, and 0,
    // which is no error code, gets it as well.
    struct {
        int error;
        const char* message;
    } const cases[] = {
        {ENOENT, "Path not found"},
        {ENOTDIR, "Path not found"},
        {EACCES, "Permission denied"},
        {EPERM, "Permission denied"},
        {EROFS, "Permission denied"},
        {EMFILE, "Too many files"},
        {ENFILE, "Too many files"},
        {ENOSPC, "Disk full"},
        {EDQUOT, "Disk full"},
        {EIO, "Device I/O error"},
        {ELOOP, "Path/File access error"},
        {EISDIR, "Path/File access error"},
        {EINVAL, "Path/File access error"},
        {0, "Path/File access error"},
    };
    for (const auto& c : cases) EXPECT_EQ(fileErrorMessage(c.error), c.message) << c.error;
}

// A name is only ever a file in the current directory. The tests run one level
// down, so an escape to the parent would show as a file there.
class FileName : public testing::Test {
  protected:
    TempDir dir;
    // Must be declared after dir, since members are initialised in order and this one uses dir's
    // path.
    fs::path inner = dir.path() / "inner";
    void SetUp() override {
        fs::create_directory(inner);
        // Bare names now resolve in inner, and "../" leads to dir, where the tests can look for
        // strays.
        fs::current_path(inner);
    }
    // Counts direct entries only, symbolic links included, without going into subdirectories.
    std::size_t entriesIn(const fs::path& path) const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(path), {}));
    }
};

TEST_F(FileName, HostileNamesAreBadFileNamesAndCreateNothing) {
    // The entry with a zero byte needs its explicit length of 8, or the string would stop at
    // "NUL". The 256-byte name is one past the longest accepted length.
    const std::string hostile[] = {
        "",
        ".",
        "..",
        "../ESCAPE.DAT",
        "/tmp/ABS.DAT",
        "a/b",
        "SUB/",
        "a\\b",
        std::string("NUL\0.DAT", 8),
        "TAB\t.DAT",
        "LINE\n.DAT",
        "\x1b[2J.DAT",
        "DEL\x7f.DAT",
        std::string(256, 'A'),
        std::string(300, 'B'),
    };
    // Each name goes to all three entry points, as the check alone would not show that opening and
    // replacing apply it.
    for (const std::string& name : hostile) {
        EXPECT_EQ(errorOf([&] { checkFileName(name); }), "Bad file name") << name;
        EXPECT_EQ(errorOf([&] { RecordFile file(name); }), "Bad file name") << name;
        const float values[] = {1.0f};
        EXPECT_EQ(errorOf([&] { replaceNumberRecords(name, values); }), "Bad file name") << name;
    }
    EXPECT_EQ(entriesIn(inner), 0u);
    EXPECT_EQ(entriesIn(dir.path()), 1u) << "only the inner directory";
}

// A name is stored under its UTF-8 spelling, so the directory shows what the player typed.
TEST_F(FileName, OrdinaryNamesAreAcceptedAndSpelledInUtf8OnTheHost) {
    struct Case {
        std::string name;
        std::string host;
    };
    // The names are code page 437 bytes, where \x82 is é. "..." passes because only one or two
    // dots are special. The last two sit at the length limit: 255 plain bytes, and 127 letters
    // that take 254 bytes in UTF-8.
    const Case ordinary[] = {
        {"ANN.DAT", "ANN.DAT"},
        {"PLUMTOAST.DAT", "PLUMTOAST.DAT"},
        {".HIDDEN.DAT", ".HIDDEN.DAT"},
        {"...", "..."},
        {"A B.DAT", "A B.DAT"},
        {"-R.DAT", "-R.DAT"},
        {"CAF\x82.DAT", "CAF\u00e9.DAT"},
        {"\x9b\x9c\x9d.DAT", "\u00a2\u00a3\u00a5.DAT"},
        {"\xC9\xCD\xBB.DAT", "\u2554\u2550\u2557.DAT"},
        {std::string(255, 'C'), std::string(255, 'C')},
        {std::string(127, '\x82'),
         [] {
             std::string host;
             for (int i = 0; i < 127; ++i) host += "\u00e9";
             return host;
         }()},
    };
    for (const Case& c : ordinary) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(errorOf([&] { checkFileName(c.name); }), "");
        EXPECT_EQ(hostFileName(c.name), c.host);
        EXPECT_EQ(errorOf([&] { RecordFile(c.name).write(1, 3.0f); }), "");
        EXPECT_EQ(fileBytes(inner / c.host), littleEndian(3.0f));
        const float values[] = {4.0f, 5.0f};
        EXPECT_EQ(errorOf([&] { replaceNumberRecords(c.name, values); }), "");
        // The values go into records 1, 2 and so on in order, so record 2 holds the second one.
        EXPECT_EQ(RecordFile(c.name).readNumber(2), 5.0f);
        // Removes the file by its expected spelling; one stored under another name would stay
        // behind and show in the count at the end.
        fs::remove(inner / c.host);
    }
    EXPECT_EQ(entriesIn(inner), 0u) << "each name made one file, under its spelling";
}

// Short enough in code page 437, too long once spelled in UTF-8: refused like any name too long.
TEST_F(FileName, ANameTooLongInUtf8IsABadFileName) {
    // 128 letters of two bytes each make 256, one byte over the limit that the 127-letter name
    // above stays under.
    const std::string name(128, '\x82');
    EXPECT_EQ(errorOf([&] { hostFileName(name); }), "Bad file name");
    EXPECT_EQ(errorOf([&] { RecordFile file(name); }), "Bad file name");
    const float values[] = {1.0f};
    EXPECT_EQ(errorOf([&] { replaceNumberRecords(name, values); }), "Bad file name");
    EXPECT_EQ(entriesIn(inner), 0u);
}

TEST_F(FileName, ASymbolicLinkUnderTheNameIsNotFollowed) {
    const std::string outside = patternBytes(200);
    writeFileBytes(dir.path() / "TARGET", outside);
    // The targets are relative to the links' own directory, so both point into dir. The second
    // target does not exist: following that link while creating a file would make MISSING appear
    // outside inner.
    fs::create_symlink("../TARGET", "LINK.DAT");
    fs::create_symlink("../MISSING", "DANGLING.DAT");

    const float values[] = {1.0f, 2.0f};
    for (const char* name : {"LINK.DAT", "DANGLING.DAT"}) {
        EXPECT_EQ(errorOf([&] { RecordFile(name).write(1, 9.0f); }), "Path/File access error")
            << name;
        EXPECT_EQ(errorOf([&] { replaceNumberRecords(name, values); }), "Path/File access error")
            << name;
        // Replacing the records must not put a regular file in the link's place either.
        EXPECT_TRUE(fs::is_symlink(name)) << name;
    }
    EXPECT_EQ(fileBytes(dir.path() / "TARGET"), outside);
    EXPECT_FALSE(fs::exists(dir.path() / "MISSING"));
    // The two entries are the links themselves.
    EXPECT_EQ(entriesIn(inner), 2u) << "no temporary file left behind";
}

// The console turns a failing file operation into its fatal report.
TEST(ConsoleRecordFile, AFailingOpenEndsTheProgramWithTheFileMessage) {
    ConsoleHarness h;
    h.keys.setRedirected(true);
    h.console.setScreenMode(12);
    const auto end = h.run([&] { h.console.openRecordFile("../X.DAT"); });
    ASSERT_TRUE(end.ended());
    EXPECT_EQ(end.status, kStatusFatal);
    // Only the start of the report is compared; the module name that follows is left open.
    EXPECT_NE(h.text().find("Bad file name in module "), std::string::npos) << h.text();
}

TEST(ConsoleRecordFile, AnOversizedStoredTextEndsTheProgramWithBadRecordLength) {
    ConsoleHarness h;
    h.keys.setRedirected(true);
    h.console.setScreenMode(12);
    // \xC8 is 200, above the limit of 126. The file holds a full 128-byte record, so the length
    // word alone is at fault and not a short file.
    writeFileBytes("PLUMTOAST.DAT", std::string("\xC8\x00", 2) + std::string(126, 'z'));
    const auto end = h.run([&] {
        h.console.openRecordFile("PLUMTOAST.DAT");
        h.console.readRecordText(1);
    });
    ASSERT_TRUE(end.ended());
    EXPECT_EQ(end.status, kStatusFatal);
    EXPECT_NE(h.text().find("Bad record length in module "), std::string::npos) << h.text();
}

}  // namespace
}  // namespace wex
