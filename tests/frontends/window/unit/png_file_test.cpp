// Screenshots: PNG files that read back as the pixels written, under names that never
// overwrite a save or an earlier shot.
#include "frontends/window/png_file.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/screen.h"
#include "frontend_support/pixels/screen_image.h"
#include "frontends/window/console_fonts.h"
#include "support/temp_dir.h"

namespace wex {
namespace {

// Draws a diagonal of 200 pixels whose colours run through 0 to 15 again and again, then a line of
// text, so a lost row, swapped channel or shifted column shows up in a comparison. The text needs
// the console fonts, so tests that use this picture need them installed.
RgbaImage sampleImage() {
    Screen screen;
    screen.setMode(ScreenMode::Mode12);
    for (int i = 0; i < 200; ++i) screen.setPixel(i, i, static_cast<std::uint8_t>(i % 16));
    for (const char c : std::string("WHAT DO YOU WANT TO DO"))
        screen.putChar(static_cast<std::uint8_t>(c));
    RgbaImage image;
    renderScreen(screen, loadScreenFonts(), image);
    return image;
}

// Gives the file's bytes unchanged. A file that cannot be opened gives an empty string, not an
// error.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces what the file held. The temporary stream closes before the function returns, so the
// bytes are there for the next reader.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The order of the names is unspecified, so compare the result directly only with lists of at most
// one name, or sort it first.
std::vector<std::string> filesIn(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    return names;
}

// What happened to each name in a directory while it was watched.
class DirectoryWatch {
  public:
    // Non-blocking, so that eventsOn can read until the queue is empty and then stop; a blocking
    // read would hang there. Only what happens after construction is seen, so make the watch
    // before the action under test.
    explicit DirectoryWatch(const std::filesystem::path& directory)
        : fd_(inotify_init1(IN_NONBLOCK)) {
        // A file renamed into the directory gives IN_MOVED_TO, a newly made or hard-linked name
        // gives IN_CREATE, and bytes written through a name give IN_MODIFY and IN_CLOSE_WRITE.
        inotify_add_watch(fd_, directory.c_str(),
                          IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    ~DirectoryWatch() { close(fd_); }
    // The destructor closes the descriptor, so a copy would close it twice.
    DirectoryWatch(const DirectoryWatch&) = delete;
    DirectoryWatch& operator=(const DirectoryWatch&) = delete;

    // The events on this name so far, as the flags of each.
    std::vector<std::uint32_t> eventsOn(const std::string& name) {
        // The events are read in place through a cast pointer, so the buffer needs the alignment
        // of inotify_event.
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // An event without a name concerns the directory itself.
                if (event->len > 0) events_.emplace_back(event->name, event->mask);
                // Events vary in length: len counts the name with its padding of zero bytes. A
                // 17-character name padded to 32 bytes after the 16-byte header moves on by 48.
                at += sizeof(inotify_event) + event->len;
            }
        }
        std::vector<std::uint32_t> masks;
        // Reading takes the events out of the kernel's queue, so they are kept in events_; a later
        // call for another name still finds them.
        for (const auto& [eventName, mask] : events_)
            if (eventName == name) masks.push_back(mask);
        return masks;
    }

  private:
    int fd_;
    std::vector<std::pair<std::string, std::uint32_t>> events_;
};

// The sizes are compared first so that one loop stays inside both pictures. A failed ASSERT leaves
// this helper only: the calling test is marked failed but runs on.
void expectSamePixels(const RgbaImage& a, const RgbaImage& b) {
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) ASSERT_EQ(a.at(x, y), b.at(x, y)) << x << "," << y;
    }
}

TEST(PngFile, AWrittenShotReadsBackPixelForPixel) {
    test_support::TempDir dir;
    const RgbaImage image = sampleImage();
    writeNewPng(image, dir.path() / "shot.png");
    expectSamePixels(readPng(dir.path() / "shot.png"), image);
}

TEST(PngFile, AnExistingFileIsNeverOverwritten) {
    test_support::TempDir dir;
    writeFile(dir.path() / "taken.png", "not mine");
    EXPECT_THROW(writeNewPng(sampleImage(), dir.path() / "taken.png"), PngError);
    EXPECT_EQ(contents(dir.path() / "taken.png"), "not mine");
}

// 001 and 003 are taken, so the first shot fills the gap at 002. The second finds 001 to 003 in
// use and becomes 004.
TEST(PngFile, ShotsTakeTheNextFreeNameAndLeaveSavesAndOlderShotsAlone) {
    test_support::TempDir dir;
    writeFile(dir.path() / "ROSE.DAT", "a save");
    writeFile(dir.path() / "wexhollow-001.png", "an older shot");
    writeFile(dir.path() / "wexhollow-003.png", "another");
    const RgbaImage image = sampleImage();
    EXPECT_EQ(saveScreenshot(image, dir.path()).filename(), "wexhollow-002.png");
    EXPECT_EQ(saveScreenshot(image, dir.path()).filename(), "wexhollow-004.png");
    EXPECT_EQ(contents(dir.path() / "ROSE.DAT"), "a save");
    EXPECT_EQ(contents(dir.path() / "wexhollow-001.png"), "an older shot");
    EXPECT_EQ(contents(dir.path() / "wexhollow-003.png"), "another");
    expectSamePixels(readPng(dir.path() / "wexhollow-004.png"), image);
}

TEST(PngFile, AShotAppearsUnderItsNameOnlyWhenWhollyWritten) {
    test_support::TempDir dir;
    DirectoryWatch watch(dir.path());
    saveScreenshot(sampleImage(), dir.path());
    const std::vector<std::uint32_t> events = watch.eventsOn("wexhollow-001.png");
    ASSERT_FALSE(events.empty()) << "the shot never appeared";
    for (const std::uint32_t mask : events) {
        // Either way of giving a finished file its name passes, by link or by rename. Writing
        // through the final name fails, since a reader could then open half a picture.
        EXPECT_FALSE(mask & (IN_MODIFY | IN_CLOSE_WRITE))
            << "bytes were written under the shot's own name (event " << mask << ")";
    }
    // Whatever name the bytes were first written under must be gone too.
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"wexhollow-001.png"});
}

// Run in a child: a file-size limit makes the picture's write fail part way, as a full disk
// would. The status tells whether the failure came back as a PngError.
[[noreturn]] void saveUnderATinyFileSizeLimit(const std::filesystem::path& directory) {
    // The signal's default action would kill the child; ignored, it lets the write fail with an
    // error that the code can report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit tiny{100, 100};
    setrlimit(RLIMIT_FSIZE, &tiny);
    try {
        saveScreenshot(sampleImage(), directory);
    } catch (const PngError&) {
        // _exit leaves at once, without the clean-up the child inherited from the test program.
        // Status 1 below means the save returned without an error.
        _exit(0);
    }
    _exit(1);
}

TEST(PngFile, AShotThatCannotBeWrittenLeavesNoFileBehind) {
    test_support::TempDir dir;
    // EXPECT_EXIT runs the call in a child process, so neither the size limit nor the ignored
    // signal reaches the other tests. The directory is shared, so the parent can then look for
    // leftovers.
    EXPECT_EXIT(saveUnderATinyFileSizeLimit(dir.path()), testing::ExitedWithCode(0), "");
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{});
}

TEST(PngFile, FailuresAreReportedNotCrashed) {
    test_support::TempDir dir;
    EXPECT_THROW(saveScreenshot(sampleImage(), dir.path() / "no such directory"), PngError);
    writeFile(dir.path() / "bad.png", "this is no picture");
    EXPECT_THROW(readPng(dir.path() / "bad.png"), PngError);
    EXPECT_THROW(readPng(dir.path() / "absent.png"), PngError);
}

}  // namespace
}  // namespace wex
