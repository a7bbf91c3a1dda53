// The screen model rendered to RGBA pixels by the code the window uses: the intro's
// strokes, glyphs in their cells, the title's large characters, the cursor and the palette.
#include "frontend_support/pixels/screen_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "core/draw_path.h"
#include "core/screen.h"
#include "frontend_support/pixels/pixel_colour.h"
#include "frontend_support/pixels/viewport.h"
#include "unpacked_fonts.h"

namespace wex {
namespace {

// The standard VGA colours the game names: 4 red, 15 bright white, 14 yellow, 0 black.
constexpr Rgba kBlack{0, 0, 0};
// These values are written out instead of asked of paletteColour, so a wrong palette entry fails
// the tests that compare with them.
constexpr Rgba kVgaRed{170, 0, 0};
constexpr Rgba kVgaYellow{255, 255, 85};
constexpr Rgba kVgaWhite{255, 255, 255};

// The fonts are read and parsed on the first call and shared after that, since unpackedScreenFonts
// keeps them in a static. Renders and expected glyphs therefore come from the same CellFont
// objects.
const ScreenFonts& fonts() {
    return test_support::unpackedScreenFonts();
}

// Starts from a fresh image, so nothing of an earlier render can show through. The ScreenRenderer
// test relies on that when it takes this result as its reference.
RgbaImage render(const Screen& screen) {
    RgbaImage image;
    renderScreen(screen, fonts(), image);
    return image;
}

// Rows and columns count from 1. The text takes the screen's current colour and leaves the cursor
// after its last character, which matters to callers that show the cursor.
void printAt(Screen& screen, int row, int column, std::string_view text) {
    screen.setCursorRow(row);
    screen.setCursorColumn(column);
    for (const char c : text) screen.putChar(static_cast<std::uint8_t>(c));
}

// Screen coordinates with y growing downwards. They stay fractional until redNear rounds them.
struct Point {
    double x;
    double y;
};

// A move (dx, dy) turned counter-clockwise by the angle on a screen of square pixels.
Point turned(double dx, double dy, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    // With y downwards the signs of the sine terms are the reverse of the textbook rotation. For
    // example, (30, 30), down and to the right, turned by 90 degrees becomes (30, -30), up and to
    // the right.
    return {dx * std::cos(a) + dy * std::sin(a), dy * std::cos(a) - dx * std::sin(a)};
}

// Looks at the 3 x 3 pixels around the rounded point, because a drawn stroke may round a turned
// position to a neighbouring pixel. Positions outside the image are skipped before at() is called.
bool redNear(const RgbaImage& image, Point p) {
    const int cx = static_cast<int>(std::lround(p.x));
    const int cy = static_cast<int>(std::lround(p.y));
    for (int y = cy - 1; y <= cy + 1; ++y) {
        for (int x = cx - 1; x <= cx + 1; ++x) {
            if (x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
                image.at(x, y) == kVgaRed) {
                return true;
            }
        }
    }
    return false;
}

// The intro's 36 hooks, in the order it draws them.
std::vector<int> introAngles() {
    // The loop adds 32 angles, from -50 to -360 in steps of 10, to these four. No direction comes
    // twice: -360 is the unturned hook, as 0 is not in the list.
    std::vector<int> angles = {-40, -30, -20, -10};
    for (int angle = -50; angle >= -360; angle -= 10) angles.push_back(angle);
    return angles;
}

// Draws the whole figure afresh for each test that uses the fixture. The tests get both the screen
// model and its rendered image, so they can compare the two.
class IntroFigure : public testing::Test {
  protected:
    void SetUp() override {
        screen.setMode(ScreenMode::Mode12);
        for (const int angle : introAngles()) {
            // Colour 4, a move without drawing to the centre, the turn, then 30 steps down-right
            // and 20 up-right. Both strokes are turned by TA. The absolute move brings each hook
            // back to the centre; without it a hook would start where the previous one ended.
            drawPath(screen, "C4;Bm310,200;TA" + std::to_string(angle) + ";F30;E20");
        }
        image = render(screen);
    }

    Screen screen;
    RgbaImage image;
};

TEST_F(IntroFigure, EachHookIsRedAtItsCornerItsEndAndAlongBothStrokes) {
    ASSERT_EQ(image.width(), 640);
    ASSERT_EQ(image.height(), 480);
    const Point centre{310, 200};
    EXPECT_EQ(image.at(310, 200), kVgaRed);
    for (const int angle : introAngles()) {
        SCOPED_TRACE(angle);
        // Adding a full turn leaves the direction as it was and only makes the angle non-negative.
        // For -90 the angle is 270: the first stroke becomes (-30, 30) and the second (20, 20), so
        // the corner is at (280, 230) and the end at (300, 250).
        const Point first = turned(30, 30, angle + 360);
        const Point second = turned(20, -20, angle + 360);
        const Point corner{centre.x + first.x, centre.y + first.y};
        const Point end{corner.x + second.x, corner.y + second.y};
        EXPECT_TRUE(redNear(image, corner));
        EXPECT_TRUE(redNear(image, end));
        // The midpoints catch a stroke of which no more than the two ends were drawn.
        EXPECT_TRUE(redNear(image, {centre.x + first.x / 2, centre.y + first.y / 2}));
        EXPECT_TRUE(redNear(image, {corner.x + second.x / 2, corner.y + second.y / 2}));
    }
}

TEST_F(IntroFigure, NothingButTheFigureIsDrawnAndEveryPixelShowsItsPaletteColour) {
    // The farthest point of a hook is its end, (50, 10) from the centre before turning.
    const double reach = std::hypot(50.0, 10.0) + 1.5;
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgba pixel = image.at(x, y);
            // Stops at the first mismatch, as a wrong palette could otherwise report 307,200
            // pixels.
            ASSERT_EQ(pixel, paletteColour(ScreenMode::Mode12, screen.pixel(x, y)))
                << x << "," << y;
            if (pixel == kVgaRed) {
                ++red;
                // Turning does not change a point's distance from the centre, so one radius serves
                // for all the hooks: about 50.99 for the end, plus 1.5 for rounding to whole
                // pixels. The corner, at about 42.4, lies well inside.
                EXPECT_LE(std::hypot(x - 310.0, y - 200.0), reach) << x << "," << y;
            } else {
                ASSERT_EQ(pixel, kBlack) << x << "," << y;
            }
        }
    }
    // 36 hooks of about 42 and 28 pixels overlap near the centre, but not everywhere: this
    // many, which the browser's page shows too, whose turns take the browser's sines.
    EXPECT_EQ(red, 2195);
}

// A cell's pixels: the glyph's set pixels in the cell's colour, the rest black.
void expectCellShowsGlyph(const RgbaImage& image, const CellFont& font, std::uint8_t byte, int row,
                          int column, Rgba colour) {
    // Turns the 1-based cell position into its top left pixel: row 2, column 5 of a 16-pixel font
    // starts at (32, 16).
    const int left = (column - 1) * kCellWidth;
    const int top = (row - 1) * font.cellHeight();
    for (int y = 0; y < font.cellHeight(); ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            const Rgba expected = font.glyph(byte).pixelSet(x, y) ? colour : kBlack;
            // A failed ASSERT leaves this helper but not the test that called it, so a caller
            // still goes on to its next cell.
            ASSERT_EQ(image.at(left + x, top + y), expected) << "pixel " << x << "," << y;
        }
    }
}

TEST(ScreenImage, CharactersPaintTheirGlyphsInTheirCellsInEveryMode) {
    struct Case {
        ScreenMode mode;
        PixelSize size;
        int cellHeight;
        std::uint8_t colour;
        Rgba rgb;
    };
    const Case cases[] = {
        {ScreenMode::Start, {640, 400}, 16, 14, kVgaYellow},
        {ScreenMode::Mode12, {640, 480}, 16, 4, kVgaRed},
        {ScreenMode::Mode12, {640, 480}, 16, 15, kVgaWhite},
        {ScreenMode::Mode1, {320, 200}, 8, 3, paletteColour(ScreenMode::Mode1, 3)},
    };
    const std::uint8_t bytes[] = {'A', 'q', '7', 0xC9, 0xBA, 0xDB, 0xB0, 0x01};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " colour " << int{c.colour});
        Screen screen;
        screen.setMode(c.mode);
        screen.setTextColour(c.colour);
        // Spread over the grid so that a wrong row or column stride shows.
        int column = 1;
        for (const std::uint8_t byte : bytes) {
            // The eight columns run from 1 to 29, which fits the 40 columns of the narrowest mode.
            // The remainder keeps the row in range: with 25 rows, column 21 goes to row 22 and
            // column 25 to row 1.
            screen.setCell(1 + column % screen.rows(), column, Cell{byte, c.colour});
            column += 4;
        }
        const RgbaImage image = render(screen);
        ASSERT_EQ((PixelSize{image.width(), image.height()}), c.size);
        const CellFont& font = fonts().forCellHeight(c.cellHeight);
        // expectCellShowsGlyph takes its row stride from the font, so a font of another height
        // would make it look at the wrong pixels.
        ASSERT_EQ(font.cellHeight(), c.cellHeight);
        // Must repeat the start and step of the loop that placed the characters, or the check
        // would look at other cells.
        column = 1;
        for (const std::uint8_t byte : bytes) {
            SCOPED_TRACE(int{byte});
            expectCellShowsGlyph(image, font, byte, 1 + column % screen.rows(), column, c.rgb);
            column += 4;
        }
        // The bottom right cell holds a blank.
        expectCellShowsGlyph(image, font, ' ', screen.rows(), screen.columns(), c.rgb);
    }
}

TEST(ScreenImage, TheTitleStandsInEightByEightCellsOnTheFourColourScreen) {
    Screen screen;
    screen.setMode(ScreenMode::Mode1);
    printAt(screen, 10, 12, "!WEXHOLLOW!");
    const RgbaImage image = render(screen);
    ASSERT_EQ(image.width(), 320);
    ASSERT_EQ(image.height(), 200);
    const std::string title = "!WEXHOLLOW!";
    // No text colour was set, so the title must appear in colour 3, the one this mode starts with.
    for (std::size_t i = 0; i < title.size(); ++i) {
        expectCellShowsGlyph(image, fonts().small, static_cast<std::uint8_t>(title[i]), 10,
                             12 + static_cast<int>(i), paletteColour(ScreenMode::Mode1, 3));
    }
    // Row 10 of 8-pixel cells starts at pixel row 72, column 12 at pixel 88.
    bool inked = false;
    // The cell checks above take their expected pixels from the same font and would pass even if
    // its glyphs were blank. This one requires real ink on the screen.
    for (int y = 72; y < 80; ++y) inked = inked || image.at(88 + 3, y) != kBlack;  // the '!' stem
    EXPECT_TRUE(inked);
}

TEST(ScreenImage, TheTitleIsShownAtFourToThreeAndTwiceAsWideInTheOpeningWindow) {
    // 320 x 200 with pixels 213/256 as wide as they are tall fills a 4:3 frame of 320 x 240.
    EXPECT_EQ(displayFrameOf(ScreenMode::Mode1), (PixelSize{320, 240}));
    // Both sides of the 320 x 240 frame go into 640 x 480 exactly twice, so the viewport starts at
    // 0, 0 and leaves no border.
    EXPECT_EQ(fitScreen(ScreenMode::Mode1, {640, 480}), (Viewport{0, 0, 640, 480}));
    EXPECT_EQ(fitScreen(ScreenMode::Mode12, {640, 480}), (Viewport{0, 0, 640, 480}));
}

TEST(ScreenImage, TextPrintedOverGraphicsKeepsTheDrawingAroundItsGlyph) {
    Screen screen;
    screen.setMode(ScreenMode::Mode12);
    printAt(screen, 2, 3, "H");
    // Drawn after the character, so the cell holds both: the glyph goes on top.
    for (int x = 0; x < 640; ++x) screen.setPixel(x, 16 + 5, 2);
    const RgbaImage image = render(screen);
    const Glyph& glyph = fonts().tall.glyph('H');
    // Row 2, column 3 covers x 16 to 23 and y 16 to 31, so the line at y 21 crosses glyph row 5.
    // Where the glyph has no pixel the line must show through instead of a black cell background.
    for (int x = 16; x < 24; ++x) {
        const Rgba expected =
            glyph.pixelSet(x - 16, 5) ? kVgaWhite : paletteColour(ScreenMode::Mode12, 2);
        EXPECT_EQ(image.at(x, 21), expected) << x;
    }
    EXPECT_EQ(image.at(0, 21), paletteColour(ScreenMode::Mode12, 2));
    EXPECT_EQ(image.at(639, 21), paletteColour(ScreenMode::Mode12, 2));
}

// The underline cursor: the two lowest pixel rows of the cell where the next character goes.
TEST(ScreenImage, TheCursorUnderlinesTheCellOfTheNextCharacter) {
    struct Case {
        const char* what;
        ScreenMode mode;
        int row;
        int column;  // where the cursor stands
        int shownRow;
        int shownColumn;  // 0: not shown
    };
    // Column 81 is one past an 80-column row, so the next character belongs in column 1 of the row
    // below. After row 30 there is no such row, and no cursor is drawn.
    const Case cases[] = {
        {"after a prompt", ScreenMode::Mode12, 5, 14, 5, 14},
        {"past the end of a row", ScreenMode::Mode12, 5, 81, 6, 1},
        {"past the end of the last row", ScreenMode::Mode12, 30, 81, 0, 0},
        {"on the title screen", ScreenMode::Mode1, 25, 40, 25, 40},
        {"on the start screen", ScreenMode::Start, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen screen;
        screen.setMode(c.mode);
        screen.setTextColour(c.mode == ScreenMode::Mode1 ? 2 : 14);
        screen.setCursorRow(c.row);
        screen.setCursorColumn(c.column);
        screen.setCursorVisible(true);
        const RgbaImage image = render(screen);
        const Rgba colour = paletteColour(c.mode, screen.textColour());
        const int height = image.height() / screen.rows();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool inCell = c.shownColumn > 0 && x / kCellWidth == c.shownColumn - 1 &&
                                    y / height == c.shownRow - 1;
                // For the cursor at row 5, column 14 in 16-pixel cells this is x 104 to 111 and y
                // 78 to 79. In 8-pixel cells it is rows 6 and 7 of the cell.
                const bool underline = inCell && y % height >= height - 2;
                ASSERT_EQ(image.at(x, y), underline ? colour : kBlack) << x << "," << y;
            }
        }
        screen.setCursorVisible(false);
        const RgbaImage hidden = render(screen);
        for (int y = 0; y < hidden.height(); ++y) {
            for (int x = 0; x < hidden.width(); ++x) ASSERT_EQ(hidden.at(x, y), kBlack);
        }
    }
}

// Each step changes the screen as the game does; after each, the renderer that repaints only
// changed cells leaves the image exactly as a whole render does, and tells the area it touched.
TEST(ScreenRenderer, RepaintingChangedCellsGivesTheWholeRenderAndNamesTheArea) {
    struct Step {
        const char* what;
        std::function<void(Screen&)> change;
        PixelArea area;  // what the renderer reports
    };
    Screen screen;
    screen.setMode(ScreenMode::Mode12);
    // The steps build on one another, so their order matters: each area depends on what the
    // previous render left behind. Right and bottom edges are exclusive: row 3, column 5 covers x
    // 32 to 39 and y 32 to 47, given as {32, 32, 40, 48}.
    const Step steps[] = {
        {"the first render", [](Screen&) {}, {0, 0, 640, 480}},
        {"nothing changed", [](Screen&) {}, {}},
        {"a character on row 3, column 5",
         [](Screen& s) { printAt(s, 3, 5, "A"); },
         {32, 32, 40, 48}},
        {"a pixel on row 10: the row's whole width",
         [](Screen& s) { s.setPixel(100, 9 * 16 + 4, 4); },
         {0, 144, 640, 160}},
        {"the cursor appears on row 5",
         [](Screen& s) {
             // Column 7 gives the x range 48 to 56 here and in the next two steps. Moving from row
             // 5 to row 8 reports one rectangle around both cells, y 64 to 128, although the rows
             // between did not change.
             s.setCursorRow(5);
             s.setCursorColumn(7);
             s.setCursorVisible(true);
         },
         {48, 64, 56, 80}},
        {"the cursor moves to row 8: both its cells",
         [](Screen& s) { s.setCursorRow(8); },
         {48, 64, 56, 128}},
        {"the cursor's colour", [](Screen& s) { s.setTextColour(14); }, {48, 112, 56, 128}},
        {"characters on rows 3 and 12, the cursor after the second: the area holds them all",
         [](Screen& s) {
             // The right edge of 56 comes from the old cursor cell in row 8, column 7, which has
             // to be cleared. The new cursor, in row 12, column 2, ends at 16.
             printAt(s, 3, 1, "B");
             printAt(s, 12, 1, "C");
         },
         {0, 32, 56, 192}},
        {"another mode", [](Screen& s) { s.setMode(ScreenMode::Mode1); }, {0, 0, 320, 200}},
        {"the cursor hidden", [](Screen& s) { s.setCursorVisible(false); }, {}},
    };
    // One renderer and one image serve all the steps. A new renderer for each step would have
    // nothing to compare with and would paint the whole screen again.
    ScreenRenderer renderer(fonts());
    RgbaImage image;
    for (const Step& step : steps) {
        step.change(screen);
        const PixelArea area = renderer.render(screen, image);
        const RgbaImage whole = render(screen);
        ASSERT_EQ(image.width(), whole.width()) << step.what;
        ASSERT_EQ(image.height(), whole.height()) << step.what;
        // The sizes are asserted first because std::equal takes its length from the first image
        // alone and would read past the end of a smaller second one.
        EXPECT_TRUE(
            std::equal(image.data(), image.data() + image.pitch() * image.height(), whole.data()))
            << step.what;
        if (!step.area.empty()) {
            EXPECT_EQ(area, step.area) << step.what << ": " << area.left << "," << area.top
                                       << " to " << area.right << "," << area.bottom;
        } else {
            // Hiding the cursor may report an area or none; that step is judged by its pixels
            // alone.
            EXPECT_TRUE(area.empty() || std::string(step.what) == "the cursor hidden") << step.what;
        }
    }
}

TEST(Palette, TheSixteenVgaColoursAndTheFourOfTheTitleScreen) {
    struct Case {
        ScreenMode mode;
        std::uint8_t index;
        Rgba rgb;
    };
    const Case cases[] = {
        {ScreenMode::Mode12, 0, kBlack},
        {ScreenMode::Mode12, 1, {0, 0, 170}},
        {ScreenMode::Mode12, 4, kVgaRed},
        {ScreenMode::Mode12, 6, {170, 85, 0}},  // brown, not dark yellow
        {ScreenMode::Mode12, 7, {170, 170, 170}},
        {ScreenMode::Mode12, 8, {85, 85, 85}},
        {ScreenMode::Mode12, 12, {255, 85, 85}},
        {ScreenMode::Mode12, 14, kVgaYellow},
        {ScreenMode::Mode12, 15, kVgaWhite},
        {ScreenMode::Mode12, 16 + 4, kVgaRed},  // the upper bits are ignored
        {ScreenMode::Start, 7, {170, 170, 170}},
        {ScreenMode::Mode1, 0, kBlack},
        {ScreenMode::Mode1, 1, {85, 255, 255}},
        {ScreenMode::Mode1, 2, {255, 85, 255}},
        {ScreenMode::Mode1, 3, kVgaWhite},
        {ScreenMode::Mode1, 4 + 1, {85, 255, 255}},
    };
    // An index beyond the mode's colours wraps: 20 gives colour 4 of the sixteen, and 5 gives
    // colour 1 of the title screen's four.
    for (const Case& c : cases) {
        EXPECT_EQ(paletteColour(c.mode, c.index), c.rgb)
            << "mode " << int(c.mode) << " index " << int{c.index};
    }
}

}  // namespace
}  // namespace wex
