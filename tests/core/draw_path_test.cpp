/*
 * Runs drawing command texts on a screen, then checks where the pen ended, which pixels are lit
 * and which texts are refused. The pen, its turn angle and its colour belong to the screen, so
 * they carry over from one drawPath call to the next, and a fresh screen is needed where a test
 * must start clean. Pen positions are finer than pixels, so turned strokes are checked within a
 * small tolerance and straight ones exactly. The last tests call drawLine directly, for the shape
 * of a line and for ends far off the screen.
 */
#include "core/draw_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "core/line_raster.h"
#include "core/program_end.h"
#include "core/screen.h"

namespace wex {
namespace {

// The pen counts in 1/256 of a pixel. An absolute move to 310 sets 310 * 256 + 128 = 79488, the
// middle of the pixel.
constexpr double kSubpixels = 256.0;
// About 0.832. In mode 1 a length turned from horizontal to vertical is multiplied by this, and
// divided by it the other way round.
constexpr double kMode1Aspect = 213.0 / 256.0;

// The pen in pixels, less the half pixel that an absolute move puts it at.
double penX(const Screen& screen) {
    // Gives back the number written in the command: 79488 / 256 - 0.5 = 310.
    return screen.pen().x / kSubpixels - 0.5;
}
double penY(const Screen& screen) {
    return screen.pen().y / kSubpixels - 0.5;
}

// Counts the pixels that differ from 0, so a stroke drawn in colour 0 would not show up here.
int litPixels(const Screen& screen) {
    return static_cast<int>(
        std::count_if(screen.pixels().begin(), screen.pixels().end(), [](auto p) { return p; }));
}

// Returns the message of a refusal, or an empty string when the text was accepted. Other exception
// types are not caught and fail the test.
std::string errorOf(Screen& screen, std::string_view commands) {
    try {
        drawPath(screen, commands);
    } catch (const ConsoleError& error) {
        return error.what();
    }
    return "";
}

Screen screenIn(ScreenMode mode) {
    Screen screen;
    screen.setMode(mode);
    return screen;
}

// Each test starts on a new screen in mode 12, 640 by 480 pixels, with no angle or colour left
// from another test.
class DrawPath : public testing::Test {
  protected:
    Screen screen = screenIn(ScreenMode::Mode12);
};

TEST_F(DrawPath, TheIntroStrokesStartWhereTheBlindMoveEnds) {
    drawPath(screen, "C4;Bm310,200");
    EXPECT_EQ(litPixels(screen), 0) << "B moves without drawing";
    EXPECT_EQ(screen.pen().x, 310 * 256 + 128);
    EXPECT_EQ(screen.pen().y, 200 * 256 + 128);

    drawPath(screen, "TA-40;F30");
    // F30 is 30 right and 30 down. Turned 40 degrees clockwise it becomes 30 * (0.766 - 0.643) =
    // 3.70 right and 30 * (0.643 + 0.766) = 42.26 down.
    EXPECT_NEAR(penX(screen), 313.70, 0.01);
    EXPECT_NEAR(penY(screen), 242.26, 0.01);
    // The pixel is found by adding back the half that penX and penY took off and rounding down,
    // which gives column 314 and row 242.
    const int firstEndX = static_cast<int>(std::floor(313.70 + 0.5));
    const int firstEndY = static_cast<int>(std::floor(242.26 + 0.5));
    EXPECT_EQ(screen.pixel(310, 200), 4);
    EXPECT_EQ(screen.pixel(firstEndX, firstEndY), 4);
    // A steep stroke: every row between its ends holds one of its pixels.
    for (int y = 200; y <= firstEndY; ++y) {
        int inRow = 0;
        for (int x = 310; x <= firstEndX; ++x) inRow += screen.pixel(x, y) == 4;
        EXPECT_EQ(inRow, 1) << "row " << y;
    }
    // Rows 200 to 242 with one pixel each make 43, so nothing lies outside the stroke.
    EXPECT_EQ(litPixels(screen), firstEndY - 200 + 1);

    drawPath(screen, "E20");
    EXPECT_NEAR(penX(screen), 341.88, 0.01);
    EXPECT_NEAR(penY(screen), 239.80, 0.01);
    const int secondEndX = static_cast<int>(std::floor(341.88 + 0.5));
    const int secondEndY = static_cast<int>(std::floor(239.80 + 0.5));
    EXPECT_EQ(screen.pixel(secondEndX, secondEndY), 4);
    // A flat stroke: every column after its start holds one of its pixels.
    for (int x = firstEndX + 1; x <= secondEndX; ++x) {
        int inColumn = 0;
        for (int y = secondEndY; y <= firstEndY; ++y) inColumn += screen.pixel(x, y) == 4;
        EXPECT_EQ(inColumn, 1) << "column " << x;
    }
    // The second stroke starts on the pixel where the first one ended, so that pixel counts once:
    // 43 + (342 - 314) = 71.
    EXPECT_EQ(litPixels(screen), (firstEndY - 200 + 1) + (secondEndX - firstEndX));
}

TEST_F(DrawPath, TheWholeExampleInOneTextDrawsTheSame) {
    drawPath(screen, "C4;BM310,200;TA-40;F30;E20");
    Screen stepwise = screenIn(ScreenMode::Mode12);
    // One command per call must give the same picture, which holds only if colour, pen and angle
    // are kept on the screen between calls.
    for (const char* part : {"C4", "BM310,200", "TA-40", "F30", "E20"}) drawPath(stepwise, part);
    EXPECT_EQ(screen.pixels(), stepwise.pixels());
    EXPECT_EQ(screen.pen().x, stepwise.pen().x);
    EXPECT_EQ(screen.pen().y, stepwise.pen().y);
}

TEST_F(DrawPath, EachLetterMovesItsWayAndDefaultsToOneStep) {
    struct {
        char letter;
        int dx, dy;
    } const moves[] = {{'U', 0, -1}, {'D', 0, 1}, {'L', -1, 0}, {'R', 1, 0},
                       {'E', 1, -1}, {'F', 1, 1}, {'G', -1, 1}, {'H', -1, -1}};
    for (const auto& move : moves) {
        for (int count : {1, 5}) {
            Screen s = screenIn(ScreenMode::Mode12);
            // A count of 1 is left out of the command, so that round tests the default step.
            const std::string counted = count == 1 ? "" : std::to_string(count);
            drawPath(s, "C2;BM100,100;" + std::string(1, move.letter) + counted);
            // A diagonal letter moves the full count on both axes: E5 from 100,100 ends at 105,95.
            EXPECT_EQ(s.pen().x, (100 + move.dx * count) * 256 + 128) << move.letter << count;
            EXPECT_EQ(s.pen().y, (100 + move.dy * count) * 256 + 128) << move.letter << count;
            for (int step = 0; step <= count; ++step) {
                EXPECT_EQ(s.pixel(100 + move.dx * step, 100 + move.dy * step), 2)
                    << move.letter << count << " step " << step;
            }
            // Both ends of a stroke are drawn, so a move of 5 lights 6 pixels.
            EXPECT_EQ(litPixels(s), count + 1) << move.letter << count;
        }
    }
}

TEST_F(DrawPath, TurnAnglesTurnMovesCounterClockwise) {
    // Rows grow downward, so a counter-clockwise turn of 90 sends a move to the right up the
    // screen, with a negative dy.
    struct {
        const char* angle;
        double dx, dy;  // where R10 goes, in pixels
    } const turns[] = {
        {"TA0", 10, 0},
        {"TA90", 0, -10},
        {"TA-90", 0, 10},
        {"TA180", -10, 0},
        {"TA270", 0, 10},
        {"TA-270", 0, -10},
        {"TA360", 10, 0},
        {"TA-360", 10, 0},
        {"TA45", 10 * std::numbers::sqrt2 / 2, -10 * std::numbers::sqrt2 / 2},
    };
    for (const auto& turn : turns) {
        Screen s = screenIn(ScreenMode::Mode12);
        drawPath(s, std::string("BM100,100;") + turn.angle + ";R10");
        // The result may be off by one of the pen's own steps, since a turned length seldom falls
        // on a whole 1/256.
        EXPECT_NEAR(penX(s) - 100, turn.dx, 1 / kSubpixels) << turn.angle;
        EXPECT_NEAR(penY(s) - 100, turn.dy, 1 / kSubpixels) << turn.angle;
        const int endX = static_cast<int>(std::floor(100.5 + turn.dx + 1e-9));
        const int endY = static_cast<int>(std::floor(100.5 + turn.dy + 1e-9));
        EXPECT_NE(s.pixel(endX, endY), 0) << turn.angle;
    }
}

TEST_F(DrawPath, AtMinusNinetyAMoveToTheRightIsDrawnDownward) {
    drawPath(screen, "C4;BM100,100;TA-90;R10");
    for (int y = 100; y <= 110; ++y) EXPECT_EQ(screen.pixel(100, y), 4) << y;
    EXPECT_EQ(litPixels(screen), 11);
}

TEST_F(DrawPath, MinusThreeSixtyDrawsLikeNoTurnAtAll) {
    const std::string strokes = "C5;BM100,100;R50;D30;E20;G7;M+10,-5;H3;U;L9;F11";
    for (const char* angle : {"TA-360;", "TA0;", "TA360;"}) {
        Screen turned = screenIn(ScreenMode::Mode12);
        drawPath(screen, strokes);
        drawPath(turned, angle + strokes);
        // Equality is exact, pen fractions included: a full turn must add no rounding, over
        // strokes that mix straight, diagonal and relative moves.
        EXPECT_EQ(turned.pixels(), screen.pixels()) << angle;
        EXPECT_EQ(turned.pen().x, screen.pen().x) << angle;
        EXPECT_EQ(turned.pen().y, screen.pen().y) << angle;
        // Clears the reference picture and its pen before the next angle.
        screen = screenIn(ScreenMode::Mode12);
    }
}

TEST_F(DrawPath, TheAngleAndColourStayWithThePenBetweenCalls) {
    drawPath(screen, "C4;TA-90");
    drawPath(screen, "BM10,10;R5");
    // With the turn still in force R5 goes down to row 15; without it the stroke would have
    // reached column 15 on row 10.
    EXPECT_EQ(screen.pixel(10, 15), 4);
    EXPECT_EQ(screen.pixel(15, 10), 0);
}

TEST(DrawPathAspect, TheMode1PixelAspectAppliesToTurns) {
    // Scaling applies once a turn swaps the axes: R100 at 90 degrees rises 100 * 213 / 256 = 83.2
    // rows, and U100 at 90 degrees goes 100 * 256 / 213 = 120.2 columns to the left. At 0 and 180
    // degrees lengths stay as they are.
    struct {
        const char* commands;
        double dx, dy;
    } const cases[] = {
        {"TA0;R100", 100, 0},
        {"TA90;R100", 0, -100 * kMode1Aspect},
        {"TA-90;R100", 0, 100 * kMode1Aspect},
        {"TA90;U100", -100 / kMode1Aspect, 0},
        {"TA90;M+0,-100", -100 / kMode1Aspect, 0},
        {"TA180;R100", -100, 0},
    };
    for (const auto& c : cases) {
        Screen s = screenIn(ScreenMode::Mode1);
        drawPath(s, std::string("BM160,100;") + c.commands);
        EXPECT_NEAR(penX(s) - 160, c.dx, 1 / kSubpixels) << c.commands;
        EXPECT_NEAR(penY(s) - 100, c.dy, 1 / kSubpixels) << c.commands;
    }
}

TEST_F(DrawPath, RelativeMovesAreTurnedAndAbsoluteOnesAreNot) {
    drawPath(screen, "BM100,100;M+10,-20");
    EXPECT_EQ(screen.pen().x, 110 * 256 + 128);
    EXPECT_EQ(screen.pen().y, 80 * 256 + 128);
    EXPECT_NE(screen.pixel(110, 80), 0);

    // The sign before the first number makes the whole move relative, so 110,80 becomes 105,85.
    drawPath(screen, "M-5,5");  // the y of a relative move needs no sign of its own
    EXPECT_EQ(screen.pen().x, 105 * 256 + 128);
    EXPECT_EQ(screen.pen().y, 85 * 256 + 128);

    // Ten to the right, turned by 90 degrees, becomes ten up: from row 85 to row 75.
    drawPath(screen, "TA90;M+10,+0");
    EXPECT_EQ(screen.pen().x, 105 * 256 + 128);
    EXPECT_EQ(screen.pen().y, 75 * 256 + 128);

    screen = screenIn(ScreenMode::Mode12);
    // The angle is still 90 here, yet M200,100 runs level to its target, 101 pixels with both
    // ends.
    drawPath(screen, "TA90;BM100,100;M200,100");
    EXPECT_EQ(screen.pen().x, 200 * 256 + 128);
    EXPECT_EQ(screen.pen().y, 100 * 256 + 128);
    for (int x = 100; x <= 200; ++x) EXPECT_NE(screen.pixel(x, 100), 0) << x;
    EXPECT_EQ(litPixels(screen), 101);
}

TEST_F(DrawPath, AnAbsoluteMoveSetsBothFractionsToOneHalf) {
    drawPath(screen, "BM0,0;TA45;BR3");
    // Makes sure the turned move really left the middle of a pixel; otherwise the checks after the
    // next move would prove nothing.
    ASSERT_NE(screen.pen().x % 256, 128);
    drawPath(screen, "BM7,9");
    EXPECT_EQ(screen.pen().x, 7 * 256 + 128);
    EXPECT_EQ(screen.pen().y, 9 * 256 + 128);
}

TEST_F(DrawPath, PrefixesApplyToTheNextMoveOnly) {
    drawPath(screen, "C3;BM100,100;NR20;D10");
    for (int x = 100; x <= 120; ++x) EXPECT_EQ(screen.pixel(x, 100), 3) << x;
    for (int y = 100; y <= 110; ++y) EXPECT_EQ(screen.pixel(100, y), 3) << y;
    // N puts the pen back at 100,100, so D10 starts on a pixel that is already lit: 21 for the row
    // and 10 more for the column.
    EXPECT_EQ(litPixels(screen), 21 + 10);
    EXPECT_EQ(screen.pen().x, 100 * 256 + 128);
    EXPECT_EQ(screen.pen().y, 110 * 256 + 128);

    screen = screenIn(ScreenMode::Mode12);
    // BR5 goes to column 15 unseen, and R5 draws columns 15 to 20. NBU9 neither draws nor leaves
    // the pen moved, and L2 goes back over lit pixels to column 18, so the count stays at 6.
    drawPath(screen, "BM10,10;BR5;R5;NBU9;L2");
    for (int x = 10; x < 15; ++x) EXPECT_EQ(screen.pixel(x, 10), 0) << x;
    for (int x = 15; x <= 20; ++x) EXPECT_NE(screen.pixel(x, 10), 0) << x;
    EXPECT_EQ(litPixels(screen), 6);
    EXPECT_EQ(screen.pen().x, 18 * 256 + 128) << "L2 starts where N left the pen";
    EXPECT_EQ(screen.pen().y, 10 * 256 + 128);
}

TEST_F(DrawPath, CaseBlanksTabsAndMissingSemicolonsDoNotMatter) {
    const std::string canonical = "C4;BM310,200;TA-40;F30;E20;NU15;G9";
    drawPath(screen, canonical);
    // Blanks and tabs are skipped even between the digits of a number, and a new letter ends the
    // command before it.
    for (const char* variant : {
             "c4;bm310,200;ta-40;f30;e20;nu15;g9",
             " C 4 ; B M 3 1 0 , 2 0 0 ;\tT A - 4 0 ; F 3 0\t; E20 ;N U15;G9 ",
             "C4BM310,200TA-40F30E20NU15G9",
             ";;C4;;Bm310,200;;tA-40;F30;e20;;Nu15;G9;;",
         }) {
        Screen other = screenIn(ScreenMode::Mode12);
        drawPath(other, variant);
        EXPECT_EQ(other.pixels(), screen.pixels()) << variant;
        EXPECT_EQ(other.pen().x, screen.pen().x) << variant;
        EXPECT_EQ(other.pen().y, screen.pen().y) << variant;
    }
}

TEST(DrawPathRefusal, MalformedCommandsAreIllegalFunctionCalls) {
    // Refusals come from unknown letters, missing numbers, signs or fractions where none are
    // allowed, and values out of range. R2147483648 is one too many for a 32-bit int. In other
    // cases each number fits but the pen would not: R1 from column 2147483647, two full moves to
    // the left, or a full move in mode 1 that the aspect stretches by 256 / 213.
    struct {
        ScreenMode mode;
        const char* commands;
    } const refused[] = {
        {ScreenMode::Mode12, "X"},
        {ScreenMode::Mode12, "R5;Q"},
        {ScreenMode::Mode12, "C"},
        {ScreenMode::Mode12, "C16"},
        {ScreenMode::Mode12, "C-1"},
        {ScreenMode::Mode12, "C+4"},
        {ScreenMode::Mode1, "C4"},
        {ScreenMode::Mode12, "T"},
        {ScreenMode::Mode12, "T40"},
        {ScreenMode::Mode12, "TA"},
        {ScreenMode::Mode12, "TA-"},
        {ScreenMode::Mode12, "TA361"},
        {ScreenMode::Mode12, "TA-361"},
        {ScreenMode::Mode12, "M"},
        {ScreenMode::Mode12, "M10"},
        {ScreenMode::Mode12, "M10,"},
        {ScreenMode::Mode12, "M,10"},
        {ScreenMode::Mode12, "M+10"},
        {ScreenMode::Mode12, "M+,5"},
        {ScreenMode::Mode12, "M10;20"},
        {ScreenMode::Mode12, "R-5"},
        {ScreenMode::Mode12, "R5.5"},
        {ScreenMode::Mode12, "R2147483648"},
        {ScreenMode::Mode12, "R99999999999999999999999999"},
        {ScreenMode::Mode12, "C99999999999999999999"},
        {ScreenMode::Mode12, "TA99999999999"},
        {ScreenMode::Mode12, "M2147483648,0"},
        {ScreenMode::Mode12, "M0,-2147483649"},
        {ScreenMode::Mode12, "BM2147483647,0;R1"},
        {ScreenMode::Mode12, "BM0,0;L2147483647;L2147483647"},
        {ScreenMode::Mode1, "BM0,0;TA90;U2147483647"},
        {ScreenMode::Mode12, "\x80"},
    };
    for (const auto& c : refused) {
        Screen s = screenIn(c.mode);
        EXPECT_EQ(errorOf(s, c.commands), "Illegal function call") << c.commands;
    }
    Screen s = screenIn(ScreenMode::Mode12);
    // The explicit length carries the NUL into the text; without it the command would be a plain
    // R, which is accepted.
    EXPECT_EQ(errorOf(s, std::string("R\0", 2)), "Illegal function call");
}

TEST(DrawPathRefusal, TheStartScreenHasNoGraphics) {
    Screen start;
    ASSERT_EQ(start.mode(), ScreenMode::Start);
    EXPECT_EQ(errorOf(start, "C4;BM10,10;R5"), "Illegal function call");
    // Even an empty text is refused, so the mode matters before there is any command to run.
    EXPECT_EQ(errorOf(start, ""), "Illegal function call");
}

TEST(DrawPathRefusal, TheLargestNumbersAreAcceptedAndClipped) {
    Screen s = screenIn(ScreenMode::Mode12);
    EXPECT_EQ(errorOf(s, "C4;BM0,240;R2147483647"), "");
    for (int x = 0; x < 640; ++x) EXPECT_EQ(s.pixel(x, 240), 4) << x;
    EXPECT_EQ(litPixels(s), 640);
    // The shift drops the 8 fraction bits. The pen's whole position is INT_MAX here, although the
    // line was cut off at column 639.
    EXPECT_EQ(s.pen().x >> 8, INT_MAX);

    s = screenIn(ScreenMode::Mode12);
    // Under a full turn H retraces the diagonal that F drew, so the count remains one pixel for
    // each of the 480 rows.
    EXPECT_EQ(errorOf(s, "BM0,0;F2147483647;BM2147483647,2147483647;TA360;H2147483647"), "");
    for (int i = 0; i < 480; ++i) EXPECT_NE(s.pixel(i, i), 0) << i;
    EXPECT_EQ(litPixels(s), 480);
}

TEST_F(DrawPath, LinesLeavingTheScreenAreClippedNotWrapped) {
    drawPath(screen, "C6;BM630,100;R20");
    for (int x = 630; x < 640; ++x) EXPECT_EQ(screen.pixel(x, 100), 6) << x;
    EXPECT_EQ(litPixels(screen), 10) << "nothing wraps onto the next row";

    // BM-50,+0 is relative because of its sign. The pen goes from 700,-50 to 740,-50, 740,-10,
    // 690,-10 and 650,-10, and none of these strokes touches the screen.
    drawPath(screen, "BM700,-50;R40;D40;BM-50,+0;L40");
    EXPECT_EQ(litPixels(screen), 10) << "a stroke wholly off the screen draws nothing";
}

// Every straight-line rasterisation is allowed; these hold for any good one.
TEST(DrawLine, ALineHasOnePixelPerStepOfItsLongerAxisOnTheIdealLine) {
    // A single point, level and upright lines, flat and steep slopes, and several lines in both
    // directions, since the direction must not decide whether the ends are reached.
    struct {
        PixelPoint from, to;
    } const lines[] = {
        {{5, 5}, {5, 5}},     {{0, 0}, {639, 0}},      {{3, 479}, {3, 0}},   {{10, 10}, {50, 20}},
        {{50, 20}, {10, 10}}, {{10, 10}, {20, 50}},    {{20, 50}, {10, 10}}, {{10, 50}, {50, 10}},
        {{50, 10}, {10, 50}}, {{100, 100}, {37, 120}}, {{0, 479}, {639, 0}},
    };
    for (const auto& line : lines) {
        Screen s = screenIn(ScreenMode::Mode12);
        drawLine(s, line.from, line.to, 9);
        const auto label = testing::Message() << "(" << line.from.x << "," << line.from.y << ")-("
                                              << line.to.x << "," << line.to.y << ")";
        EXPECT_EQ(s.pixel(int(line.from.x), int(line.from.y)), 9) << label;
        EXPECT_EQ(s.pixel(int(line.to.x), int(line.to.y)), 9) << label;
        const std::int64_t dx = line.to.x - line.from.x, dy = line.to.y - line.from.y;
        // The longer axis sets the number of steps: from 10,10 to 50,20 there are 40, and so 41
        // pixels.
        const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
        EXPECT_EQ(litPixels(s), steps + 1) << label;
        for (std::int64_t i = 0; i <= steps; ++i) {
            // A line of zero length has no steps, and the test for it avoids dividing by zero.
            const double t = steps == 0 ? 0.0 : double(i) / double(steps);
            const double x = double(line.from.x) + t * double(dx);
            const double y = double(line.from.y) + t * double(dy);
            const bool xMajor = std::llabs(dx) >= std::llabs(dy);
            int found = 0;
            // Looks at three pixels across the line and accepts a lit one within half a pixel of
            // the ideal position. From 10,10 to 50,20 the line is at row 10.5 in column 12, so
            // rows 10 and 11 are both right there.
            for (int off = -1; off <= 1; ++off) {
                const int px = xMajor ? int(std::lround(x)) : int(std::lround(x)) + off;
                const int py = xMajor ? int(std::lround(y)) + off : int(std::lround(y));
                if (s.pixel(px, py) == 9 && std::abs((xMajor ? py - y : px - x)) <= 0.5 + 1e-9) {
                    ++found;
                }
            }
            EXPECT_GE(found, 1) << label << " step " << i;
        }
    }
}

TEST(DrawLine, FarEndsAreClippedToTheScreen) {
    Screen s = screenIn(ScreenMode::Mode1);
    drawLine(s, {-1'000'000'000, 50}, {1'000'000'000, 50}, 1);
    for (int x = 0; x < 320; ++x) EXPECT_EQ(s.pixel(x, 50), 1) << x;
    EXPECT_EQ(litPixels(s), 320);

    s = screenIn(ScreenMode::Mode1);
    // The ends differ by 2^32 - 1 on each axis, too much for a 32-bit int, and the line must still
    // pass exactly through the diagonal pixels.
    drawLine(s, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, 2);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(s.pixel(i, i), 2) << i;
    EXPECT_EQ(litPixels(s), 200);

    s = screenIn(ScreenMode::Mode1);
    // The first line stays above row 0 for its whole length, and the second stands at column 330,
    // to the right of the last column, 319.
    drawLine(s, {-10, -10}, {400, -1}, 3);
    drawLine(s, {330, 0}, {330, 199}, 3);
    EXPECT_EQ(litPixels(s), 0);
}

}  // namespace
}  // namespace wex
