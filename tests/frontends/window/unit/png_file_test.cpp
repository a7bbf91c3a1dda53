// Screenshots: PNG files that read back as the pixels written, under names that never
// overwrite a save or an earlier shot.
#include "frontends/window/png_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/screen.h"
#include "frontends/pixels/screen_image.h"
#include "frontends/window/console_fonts.h"
#include "support/temp_dir.h"

namespace wex {
namespace {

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

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

void expectSamePixels(const RgbaImage& a, const RgbaImage& b) {
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) ASSERT_EQ(a.at(x, y), b.at(x, y)) << x << "," << y;
    }
}

TEST(PngFileTest, AWrittenShotReadsBackPixelForPixel) {
    testing::TempDir dir;
    const RgbaImage image = sampleImage();
    writeNewPng(image, dir.path() / "shot.png");
    expectSamePixels(readPng(dir.path() / "shot.png"), image);
}

TEST(PngFileTest, AnExistingFileIsNeverOverwritten) {
    testing::TempDir dir;
    writeFile(dir.path() / "taken.png", "not mine");
    EXPECT_THROW(writeNewPng(sampleImage(), dir.path() / "taken.png"), PngError);
    EXPECT_EQ(contents(dir.path() / "taken.png"), "not mine");
}

TEST(PngFileTest, ShotsTakeTheNextFreeNameAndLeaveSavesAndOlderShotsAlone) {
    testing::TempDir dir;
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

TEST(PngFileTest, FailuresAreReportedNotCrashed) {
    testing::TempDir dir;
    EXPECT_THROW(saveScreenshot(sampleImage(), dir.path() / "no such directory"), PngError);
    writeFile(dir.path() / "bad.png", "this is no picture");
    EXPECT_THROW(readPng(dir.path() / "bad.png"), PngError);
    EXPECT_THROW(readPng(dir.path() / "absent.png"), PngError);
}

}  // namespace
}  // namespace wex
