// The replay's scratch directory: laid out with the recording's files, taken away with all
// the replay left in it, and refused with the messages the programs print.
#include "launch/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/program_end.h"
#include "launch/launch_error.h"
#include "support/environment_value.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace wex {
namespace {

namespace fs = std::filesystem;

// A directory for the scratch directories, named by TMPDIR while the test runs.
class ScratchRoot : public testing::Test {
  protected:
    // The order of these members matters: root is built from dir and tmpdir from root. They are
    // destroyed in reverse, so TMPDIR is put back before dir goes.
    test_support::TempDir dir;
    fs::path root = dir.path() / "tmp";
    test_support::EnvironmentValue tmpdir{"TMPDIR", root.string()};

    void SetUp() override { fs::create_directory(root); }
    // A ScratchDirectory becomes the working directory, so this steps back to one that still
    // exists; TearDown runs before the members are destroyed.
    void TearDown() override { fs::current_path(dir.path()); }
    bool rootIsEmpty() const { return fs::is_empty(root); }
};

TEST_F(ScratchRoot, HoldsTheRecordedFilesAndGoesWithAllTheReplayLeft) {
    const fs::path outside = dir.path() / "OUTSIDE.DAT";
    std::ofstream(outside) << "kept";
    {
        // The inner block sets the lifetime: scratch is destroyed at the closing brace, and the
        // checks below it look at what remains.
        const ScratchDirectory scratch("wexhollow", {{"A.DAT", "abc"}, {"B.DAT", ""}}, nullptr);
        const fs::path path = scratch.path();
        EXPECT_EQ(path.parent_path(), root);
        EXPECT_EQ(fs::current_path(), path);
        EXPECT_EQ(test_support::fileBytes(path / "A.DAT"), "abc");
        // fileBytes is empty for an unreadable file too, while file_size throws for a missing one,
        // so this shows that B.DAT was made although it has no content.
        EXPECT_EQ(fs::file_size(path / "B.DAT"), 0u);
        fs::create_directories(path / "left" / "deeper");
        std::ofstream(path / "left" / "deeper" / "C.DAT") << "c";
        fs::create_symlink(outside, path / "link");
        // This link leads up to the directory holding both root and OUTSIDE.DAT, so a removal that
        // went through it would reach them.
        fs::create_directory_symlink(dir.path(), path / "left" / "up");
    }
    EXPECT_TRUE(rootIsEmpty());
    EXPECT_EQ(test_support::fileBytes(outside), "kept") << "a link was followed";
}

TEST_F(ScratchRoot, RefusesWithTheProgramsNameAndTheReason) {
    {
        // Replaces the fixture's TMPDIR until this block ends, then puts root back for the second
        // half.
        test_support::EnvironmentValue missing("TMPDIR", (dir.path() / "missing").string());
        try {
            ScratchDirectory("wexhollow", {}, nullptr);
            FAIL() << "made a scratch directory in a missing directory";
        } catch (const LaunchError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "wexhollow: no scratch directory for the replay in " +
                          (dir.path() / "missing").string() + ": No such file or directory");
            EXPECT_EQ(error.status(), kStatusFatal);
        }
    }
    // The parser refuses a name twice; here the second file meets the first.
    try {
        ScratchDirectory("wexhollow", {{"A.DAT", "a"}, {"A.DAT", "b"}}, nullptr);
        FAIL() << "laid out a file over another";
    } catch (const LaunchError& error) {
        // The directory's name goes on after "wexhollow-replay-", so the message is compared only
        // by its start and its end.
        const std::string message = error.what();
        const std::string start =
            "wexhollow: the replay's scratch directory " + root.string() + "/wexhollow-replay-";
        EXPECT_EQ(message.substr(0, start.size()), start) << message;
        EXPECT_TRUE(message.ends_with(": A.DAT: File exists")) << message;
        EXPECT_EQ(error.status(), kStatusFatal);
    }
    // A constructor that throws gets no destructor call, so the directory and the first A.DAT have
    // to be removed before the error leaves it.
    EXPECT_TRUE(rootIsEmpty());
}

}  // namespace
}  // namespace wex
