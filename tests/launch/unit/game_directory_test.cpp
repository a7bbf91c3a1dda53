/*
 * Checks where a user's game data belongs and how the launcher enters a game directory. The first
 * test hands both values straight to userDataDirectory. The others call enterGameDirectory, which
 * moves the whole process, and then read the working directory back. With userDirectory set the
 * path comes from XDG_DATA_HOME, so that variable has to be in place before the call. Each of
 * these tests works in a TempDir of its own, so what one makes is not met by the next.
 */
#include "launch/game_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "support/environment_value.h"
#include "support/temp_dir.h"

namespace wex {
namespace {

// An empty or relative xdgDataHome falls back to home: "relative/data" with "/home/ann" gives
// /home/ann/.local/share/wexhollow. A home that is empty or relative is not used either, and
// expected is then nullopt.
struct DataHomeCase {
    const char* xdgDataHome;
    const char* home;
    std::optional<std::string> expected;
};

TEST(UserDataDirectory, FollowsTheDesktopsDataDirectory) {
    const DataHomeCase cases[] = {
        {"/data", "/home/ann", "/data/wexhollow"},
        {"", "/home/ann", "/home/ann/.local/share/wexhollow"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/wexhollow"},
        {"", "", std::nullopt},
        {"", "home/ann", std::nullopt},
    };
    for (const DataHomeCase& c : cases) {
        SCOPED_TRACE(std::string(c.xdgDataHome) + " | " + c.home);
        EXPECT_EQ(userDataDirectory(c.xdgDataHome, c.home), c.expected);
    }
}

TEST(GameDirectory, TheUserDirectoryIsMadePrivateAndEntered) {
    test_support::TempDir dir;
    // Neither "new" nor "share" exists yet, so the missing parents have to be made too.
    const auto dataHome = dir.path() / "new" / "share";
    test_support::EnvironmentValue xdg("XDG_DATA_HOME", dataHome.string());
    LaunchOptions options;
    options.userDirectory = true;
    enterGameDirectory(kTerminalProgram, options);
    EXPECT_EQ(std::filesystem::current_path(), dataHome / "wexhollow");
    struct stat info {};
    ASSERT_EQ(stat((dataHome / "wexhollow").c_str(), &info), 0);
    // st_mode also carries the file type, which the mask drops.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    enterGameDirectory(kTerminalProgram, options);  // made once, found again
    EXPECT_EQ(std::filesystem::current_path(), dataHome / "wexhollow");
}

// Every directory under the top (no link to one), as paths relative to it.
std::set<std::string> directoriesUnder(const std::filesystem::path& top) {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
        // is_directory() follows links, so a link to a directory passes it and needs the second
        // test.
        if (entry.is_directory() && !entry.is_symlink())
            found.insert(std::filesystem::relative(entry, top).string());
    }
    return found;
}

// A ".." after a name that is not there leaves it again, so that name is never made; after a
// link the system's own reading of ".." holds.
TEST(GameDirectory, TheUserDirectoryIsMadeWithOnlyTheDirectoriesItsPathUses) {
    const struct {
        const char* dataHome;
        const char* entered;
        std::set<std::string> made;
    } cases[] = {
        {"x/a/../b/", "x/b/wexhollow", {"x", "x/b", "x/b/wexhollow"}},
        {"x/./a/c/../..//b", "x/b/wexhollow", {"x", "x/b", "x/b/wexhollow"}},
        {"link/../b", "real/b/wexhollow", {"real/b", "real/b/wexhollow"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataHome);
        test_support::TempDir dir;
        std::filesystem::create_directories(dir.path() / "real" / "deep");
        // The target is read from where the link stands, so link/.. is real and link/../b is
        // real/b. Dropping "link/.." as mere text would give b at the top instead.
        std::filesystem::create_directory_symlink("real/deep", dir.path() / "link");
        // The / operator joins without normalising, so the dots and doubled slashes reach
        // enterGameDirectory as written.
        test_support::EnvironmentValue xdg("XDG_DATA_HOME", (dir.path() / c.dataHome).string());
        LaunchOptions options;
        options.userDirectory = true;
        enterGameDirectory(kTerminalProgram, options);
        EXPECT_EQ(std::filesystem::current_path(), dir.path() / c.entered);
        std::set<std::string> made = c.made;
        // The test made these two itself. The sets are compared whole, so a stray x/a would fail
        // the case.
        made.insert({"real", "real/deep"});
        EXPECT_EQ(directoriesUnder(dir.path()), made);
    }
}

TEST(GameDirectory, AMissingDirectoryIsRefusedByName) {
    test_support::TempDir dir;
    LaunchOptions options;
    options.directory = "nowhere";
    try {
        enterGameDirectory(kTerminalProgram, options);
        FAIL() << "a missing directory was entered";
    } catch (const LaunchError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "wexhollow: --dir 'nowhere': No such file or directory");
        EXPECT_EQ(error.status(), kStatusUsage);
    }
    // A refused call leaves the process where it was and, unlike the user directory, a missing
    // --dir is not made.
    EXPECT_EQ(std::filesystem::current_path(), dir.path());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "nowhere"));
}

}  // namespace
}  // namespace wex
