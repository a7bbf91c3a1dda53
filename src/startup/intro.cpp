/*
 * Shows the opening screens: playIntro draws the pinwheel and the credit and waits a few seconds,
 * and showTitle then gives the title and the welcome text. Text is placed by counting printed
 * lines and moving to columns, so the order of the prints fixes the layout. Both functions leave
 * the console in the 640 x 480 mode.
 */
#include "startup/intro.h"

#include <array>
#include <string_view>

#include "core/console.h"
#include "life/prompts.h"
#include "startup/intro_art.h"

namespace wex {

namespace {

constexpr int kMainScreenMode = 12;
constexpr int kTitleScreenMode = 1;
constexpr int kRed = 4;
constexpr int kBrightWhite = 15;
constexpr int kIntroSeconds = 4;
constexpr int kBannerColumn = 18;

constexpr std::array<std::string_view, 7> kWelcomeLines{
    "Welcome to Wexhollow",
    "Your goal is to be the best bingo player, and still stay alive.",
    "You get 25 dollars welfare for a day.You have to budget in a few",
    "things with that. Its not just the bingo, but you have to be old.",
    "The game ends win you become 100 years old. You are currently 99 and",
    "just got 50 bucks in birthday cash. Consider this game practicing being",
    "old, and have fun!",
};

void printEmptyLines(Console& console, int count) {
    for (int i = 0; i < count; ++i) console.printTextLine();
}

// Red text on rows 8 and 17 to 25, below the pinwheel.
void printCredit(Console& console) {
    console.setTextColour(kRed);
    // Counts on the cursor starting at row 1: seven lines bring it to row 8, the credit moves it
    // to 9, and eight more put the banner on row 17.
    printEmptyLines(console, 7);
    console.moveToColumn(17);
    console.printTextLine("     Game graphics and other enhancements by:");
    printEmptyLines(console, 8);
    for (const std::string& line : bannerLines()) {
        console.moveToColumn(kBannerColumn);
        console.printTextLine(line);
    }
    console.printTextLine("            ");
    console.moveToColumn(kBannerColumn);
    console.printTextLine("           A.K.A. Quillmarsh");
    // Put back so that later text is not red.
    console.setTextColour(kBrightWhite);
}

void printTitleRows(Console& console) {
    // The title stands on row 10 and the two lines below it on rows 12 and 13. The longest is 35
    // characters from column 3, so it ends at column 37, inside the 40.
    console.setCursorRow(10);
    console.moveToColumn(12);
    console.printTextLine("!WEXHOLLOW!");
    console.printTextLine();
    console.moveToColumn(6);
    console.printTextLine(" text version, press enter.");
    console.moveToColumn(3);
    console.printTextLine("possible graphics version in future");
}

}  // namespace

void playIntro(Console& console) {
    console.clearScreen();
    console.setScreenMode(kMainScreenMode);
    for (const std::string& path : pinwheelPaths()) console.drawPath(path);
    printCredit(console);
    // A key pressed now cuts the wait short and stays queued for the title.
    console.pauseFor(kIntroSeconds);
}

void showTitle(Console& console) {
    console.setScreenMode(kTitleScreenMode);
    printTitleRows(console);
    console.pauseFor(0);
    console.clearScreen();
    // Has to come before the welcome text, whose longer lines would not fit in 40 columns.
    console.setScreenMode(kMainScreenMode);
    // The Enter that ended the wait above answers this at once; the number is not used.
    console.readNumber("");
    for (std::string_view line : kWelcomeLines) console.printTextLine(line);
    awaitEnter(console, "Press Enter");
}

}  // namespace wex
