/*
 * Checks the picture the intro leaves on the console and how long it stays there. The screen tests
 * play the whole intro in a fresh StartupRun, then read rows, cell colours or pixels. The pinwheel
 * figure is compared with hooks drawn from a second table of angles, and then with points worked
 * out by trigonometry. The banner is checked both as bytes and as printed rows, and one table of
 * glyph strokes tells which neighbours must join. The pause is measured on a virtual clock.
 */
#include "startup/intro.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "core/draw_path.h"
#include "startup/intro_art.h"
#include "startup_run.h"

namespace wex {
namespace {

using test_support::RunEnd;
using test_support::StartupRun;

// Each multiple of ten from -10 to -360 stands here once, but the first four run upwards, from -40
// to -10, before the rest go down from -50. The text comparison depends on this order; the pixel
// checks do not.
constexpr std::array<int, 36> kHookAngles{
    -40,  -30,  -20,  -10,  -50,  -60,  -70,  -80,  -90,  -100, -110, -120,
    -130, -140, -150, -160, -170, -180, -190, -200, -210, -220, -230, -240,
    -250, -260, -270, -280, -290, -300, -310, -320, -330, -340, -350, -360,
};

// These repeat the 310,200 and the colour 4 that hookText writes into its path, so both places
// have to change together.
constexpr int kCentreX = 310;
constexpr int kCentreY = 200;
constexpr std::uint8_t kRed = 4;

// In the DRAW language this sets colour 4, moves to the centre without drawing, sets the turn
// angle, then draws 30 steps down-right and 20 steps up-right. Colour, start and angle are
// absolute, so no hook depends on the one before it.
std::string hookText(int angle) {
    return "C4;Bm310,200;TA" + std::to_string(angle) + ";F30;E20";
}

struct Point {
    double x;
    double y;
};

// A move (x, y) turned counter-clockwise on the screen by the angle, pixel aspect 1.
Point turned(double x, double y, int angle) {
    // Adding 360 brings -360..-10 to 0..350 without changing the direction. Screen y grows
    // downwards, hence the signs: for -90 the angle becomes 270, its sine is -1, and (30, 30)
    // turns into (-30, 30).
    const double a = (angle + 360) * std::numbers::pi / 180.0;
    return {x * std::cos(a) + y * std::sin(a), y * std::cos(a) - x * std::sin(a)};
}

bool redNear(const Screen& screen, Point p) {
    // One pixel of slack on each side absorbs the difference between exact trigonometry and the
    // rounding of a drawn stroke.
    const int px = static_cast<int>(std::floor(p.x));
    const int py = static_cast<int>(std::floor(p.y));
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (screen.pixel(px + dx, py + dy) == kRed) return true;
        }
    }
    return false;
}

RunEnd playIntroIn(StartupRun& run) {
    return run.run([&] { playIntro(run.console); });
}

TEST(StartupIntro, TheHooksAreDrawnInTheirOldOrder) {
    // All hooks share one colour, so the finished picture cannot reveal a changed order; comparing
    // the path texts does.
    std::vector<std::string> expected;
    for (int angle : kHookAngles) expected.push_back(hookText(angle));
    EXPECT_EQ(pinwheelPaths(), expected);
}

TEST(StartupIntro, TheScreenShowsExactlyTheThirtySixHooks) {
    StartupRun run;
    EXPECT_EQ(playIntroIn(run).kind, RunEnd::Kind::Returned);
    const Screen& screen = run.console.screen();
    ASSERT_EQ(screen.mode(), ScreenMode::Mode12);

    Screen reference;
    reference.setMode(ScreenMode::Mode12);
    for (int angle : kHookAngles) drawPath(reference, hookText(angle));
    // The intro also prints text, which the reference lacks, so equality needs pixels() to leave
    // text out. The reference relies on drawPath itself; the loop below checks the strokes without
    // it.
    EXPECT_TRUE(screen.pixels() == reference.pixels()) << "the figure differs from the 36 hooks";

    for (int angle : kHookAngles) {
        // The halves put the start in the middle of its pixel. At -360 nothing is turned: the
        // corner lies at (340.5, 230.5) and the end at (360.5, 210.5).
        const Point start{kCentreX + 0.5, kCentreY + 0.5};
        const Point first = turned(30, 30, angle);
        const Point second = turned(20, -20, angle);
        const Point corner{start.x + first.x, start.y + first.y};
        const Point end{corner.x + second.x, corner.y + second.y};
        const Point middle{start.x + first.x / 2, start.y + first.y / 2};
        EXPECT_TRUE(redNear(screen, corner)) << "corner of the hook at " << angle;
        EXPECT_TRUE(redNear(screen, end)) << "end of the hook at " << angle;
        EXPECT_TRUE(redNear(screen, middle)) << "first stroke of the hook at " << angle;
    }

    int lit = 0;
    for (int y = 0; y < screen.pixelHeight(); ++y) {
        for (int x = 0; x < screen.pixelWidth(); ++x) {
            const auto colour = screen.pixel(x, y);
            if (colour == 0) continue;
            ++lit;
            EXPECT_EQ(colour, kRed) << x << "," << y;
            // The far end of a hook is (50, 10) from the centre before turning, about 51 pixels
            // away, and turning keeps that distance; 53 leaves two for rounding.
            EXPECT_LE(std::hypot(x - kCentreX, y - kCentreY), 53.0) << x << "," << y;
        }
    }
    EXPECT_GT(lit, 36 * 40);
}

TEST(StartupIntro, TheCreditStandsInRedOnRowEight) {
    StartupRun run;
    playIntroIn(run);
    const Screen& screen = run.console.screen();
    const std::string credit = "Game graphics and other enhancements by:";
    EXPECT_EQ(run.row(8), std::string(21, ' ') + credit);
    for (int column = 22; column < 22 + static_cast<int>(credit.size()); ++column) {
        EXPECT_EQ(screen.cell(8, column).colour, kRed) << column;
    }
    for (int row : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 24, 26, 27, 28, 29, 30}) {
        EXPECT_EQ(run.row(row), "") << row;
    }
}

TEST(StartupIntro, AkaQuillmarshStartsInColumnTwentyNineOfRowTwentyFive) {
    StartupRun run;
    playIntroIn(run);
    const std::string aka = "A.K.A. Quillmarsh";
    EXPECT_EQ(run.row(25), std::string(28, ' ') + aka);
    EXPECT_EQ(run.console.screen().cell(25, 29).colour, kRed);
    // Everything after the intro is printed in bright white again.
    EXPECT_EQ(run.console.screen().textColour(), 15);
}

// The double-line glyphs and the directions their strokes leave the cell in.
struct Arms {
    bool up, down, left, right;
};

const std::map<std::uint8_t, Arms> kDoubleLineArms{
    {0xCD, {false, false, true, true}},  // ═
    {0xBA, {true, true, false, false}},  // ║
    {0xC9, {false, true, false, true}},  // ╔
    {0xBB, {false, true, true, false}},  // ╗
    {0xC8, {true, false, false, true}},  // ╚
    {0xBC, {true, false, true, false}},  // ╝
    {0xCC, {true, true, false, true}},   // ╠
    {0xB9, {true, true, true, false}},   // ╣
    {0xCB, {false, true, true, true}},   // ╦
    {0xCA, {true, false, true, true}},   // ╩
    {0xCE, {true, true, true, true}},    // ╬
};

TEST(StartupBanner, SevenLinesOfTheirLengthsAndBlanksInDoubleLineBytes) {
    const std::array<std::size_t, 7> lengths{16, 14, 41, 36, 36, 31, 34};
    const std::array<std::size_t, 7> leadingBlanks{9, 9, 9, 9, 9, 14, 14};
    const auto lines = bannerLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        EXPECT_EQ(line.size(), lengths[i]) << "line " << i + 1;
        EXPECT_EQ(line.find_first_not_of(' '), leadingBlanks[i]) << "line " << i + 1;
        const std::size_t last = line.find_last_not_of(' ');
        // On a line of blanks last would be npos, and the loop below would run past the end of the
        // string.
        ASSERT_NE(last, std::string::npos);
        for (std::size_t at = leadingBlanks[i]; at <= last; ++at) {
            EXPECT_TRUE(kDoubleLineArms.contains(static_cast<std::uint8_t>(line[at])))
                << "line " << i + 1 << " byte " << at << " is "
                << static_cast<int>(static_cast<std::uint8_t>(line[at]));
        }
    }
}

TEST(StartupBanner, StandsOnRowsSeventeenToTwentyThreeBetweenColumns27And52) {
    StartupRun run;
    playIntroIn(run);
    const Screen& screen = run.console.screen();
    const auto lines = bannerLines();
    int leftmost = 80;
    int rightmost = 0;
    for (int i = 0; i < 7; ++i) {
        const int row = 17 + i;
        const std::string text = screen.rowText(row);
        EXPECT_EQ(text.substr(0, 17), std::string(17, ' ')) << row;
        EXPECT_EQ(text.substr(17, lines[i].size()), lines[i]) << row;
        // Adding 1 turns a string index into a screen column: 17 blanks before the line and 9
        // inside it give index 26, so column 27. The last two lines have 14 inside and start at
        // 32.
        const int first = static_cast<int>(text.find_first_not_of(' ')) + 1;
        const int last = static_cast<int>(text.find_last_not_of(' ')) + 1;
        EXPECT_EQ(first, i < 5 ? 27 : 32) << row;
        leftmost = std::min(leftmost, first);
        rightmost = std::max(rightmost, last);
        // The printed line, trailing blanks too, is red up to its last column.
        const int printedEnd = 17 + static_cast<int>(lines[i].size());
        EXPECT_EQ(screen.cell(row, printedEnd).colour, kRed) << row;
        EXPECT_NE(screen.cell(row, printedEnd + 1).colour, kRed) << row;
    }
    EXPECT_EQ(leftmost, 27);
    EXPECT_LE(rightmost, 52);
}

// Neighbouring glyphs agree: a stroke leaving one cell enters the next.
TEST(StartupBanner, EveryStrokeThatMeetsANeighbourJoinsIt) {
    const auto lines = bannerLines();
    auto armsAt = [&](std::size_t row, std::size_t column) -> const Arms* {
        // A blank, a place past the end of a shorter line and a row below the last all give null,
        // so a stroke that ends at one of them is not compared.
        if (row >= lines.size() || column >= lines[row].size()) return nullptr;
        const auto found = kDoubleLineArms.find(static_cast<std::uint8_t>(lines[row][column]));
        return found == kDoubleLineArms.end() ? nullptr : &found->second;
    };
    int joins = 0;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        for (std::size_t column = 0; column < lines[row].size(); ++column) {
            const Arms* here = armsAt(row, column);
            if (!here) continue;
            // Looking just right and down meets each pair once. Two ║ side by side agree without a
            // stroke between them and add nothing to joins, while ╔ followed by ═ adds one.
            if (const Arms* right = armsAt(row, column + 1)) {
                EXPECT_EQ(here->right, right->left) << "line " << row + 1 << " at " << column;
                joins += here->right && right->left;
            }
            if (const Arms* below = armsAt(row + 1, column)) {
                EXPECT_EQ(here->down, below->up) << "line " << row + 1 << " at " << column;
                joins += here->down && below->up;
            }
        }
    }
    EXPECT_GT(joins, 40);
}

TEST(StartupIntro, StaysFourSecondsOnTheVirtualClockWithoutAKey) {
    StartupRun run;
    EXPECT_EQ(playIntroIn(run).kind, RunEnd::Kind::Returned);
    EXPECT_NEAR(run.keys.elapsedSeconds(), 4.0, 1 / 18.2);
    EXPECT_TRUE(run.console.keyQueue().empty());
    ASSERT_EQ(run.waits.size(), 1u);
    EXPECT_EQ(run.waits[0].mode(), ScreenMode::Mode12);
}

TEST(StartupIntro, AKeyPressedDuringThePauseShortensItAndStaysQueued) {
    struct Case {
        const char* name;
        bool typedAhead;
        double pressedAt;
        double endsAt;
    };
    const Case cases[] = {
        {"pressed after 1.5 s", false, 1.5, 1.5},
        {"pressed at once", false, 0.0, 0.0},
        // A key already waiting before the pause does not end it.
        {"typed before the pause", true, 0.0, 4.0},
    };
    for (const Case& c : cases) {
        StartupRun run;
        // The two ways of giving a key differ even at 0.0 s: one typed ahead is there before the
        // pause and leaves it at 4 s, one pressed at 0.0 arrives during it and ends it at once.
        if (c.typedAhead) {
            run.keys.type("q");
        } else {
            run.keys.press("q", c.pressedAt);
        }
        EXPECT_EQ(playIntroIn(run).kind, RunEnd::Kind::Returned) << c.name;
        EXPECT_NEAR(run.keys.elapsedSeconds(), c.endsAt, 1 / 18.2) << c.name;
        // The key ends the pause without being taken from the queue, so whatever reads the
        // keyboard next gets the q.
        ASSERT_EQ(run.console.keyQueue().size(), 1u) << c.name;
        EXPECT_EQ(run.console.keyQueue().keys().front(), KeyPress::character('q')) << c.name;
    }
}

}  // namespace
}  // namespace wex
