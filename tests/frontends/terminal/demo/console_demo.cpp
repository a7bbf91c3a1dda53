// A small program that drives a Console through the terminal front end (or the text stream
// when redirected), like the game does: the red pinwheel and credit, the 40-column title,
// a menu, a bingo card frame, a pause and line input. The end-to-end tests play it under tmux.
//
// After the menu it asks for a name: FATAL gives the fatal report, CRASH a segmentation fault,
// anything else a greeting and then a number prompt; 99 there ends the program normally.
//
// The intro's pause lasts an hour unless a key ends it, so a key a test presses into it lands
// there however slow the machine is; `console_demo SECONDS` gives it another length.
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/console.h"
#include "core/program_end.h"
#include "frontends/stream/stream_front_end.h"
#include "frontends/terminal/curses_session.h"
#include "frontends/terminal/terminal_front_end.h"

namespace {

using wex::Console;

constexpr int kIntroPauseSeconds = 3600;

void showIntro(Console& console, int pauseSeconds) {
    console.clearScreen();
    console.setScreenMode(12);
    for (const int angle : {-40, -30, -20, -10}) {
        console.drawPath("C4;Bm310,200;TA" + std::to_string(angle) + ";F30;E20");
    }
    for (int angle = -50; angle >= -360; angle -= 10) {
        console.drawPath("C4;Bm310,200;TA" + std::to_string(angle) + ";F30;E20");
    }
    console.setTextColour(4);
    for (int i = 0; i < 7; ++i) console.printTextLine();
    console.moveToColumn(17);
    console.printTextLine("     Game graphics and other enhancements by:");
    console.setTextColour(15);
    console.pauseFor(pauseSeconds);
}

void showTitle(Console& console) {
    console.setScreenMode(1);
    console.setCursorRow(10);
    console.moveToColumn(12);
    console.printTextLine("!WEXHOLLOW!");
    console.pauseFor(0);
    console.clearScreen();
}

void showMenuAndCard(Console& console) {
    console.setScreenMode(12);
    for (const char* line :
         {"1. GRANNY'S STATUS", "2. GRANNY'S PILLS", "3. GRANNY'S KITCHEN", "4. GRANNY'S BATHROOM",
          "5. GRANNY'S BED", "6. GRANNY'S TV ROOM", "7. GO OUT SOMEWHERE", "8. SAVE GAME"}) {
        console.printTextLine(line);
    }
    console.printTextLine();
    console.printTextLine("   B   I   N   G   O  ");
    console.printTextLine("\xDA" + std::string(22, '\xC4') + "\xB7");
    console.printText("\xB3");
    console.printNumber(7);
    console.moveToColumn(6);
    console.printNumber(0);
    console.moveToColumn(11);
    console.printText(" F  ");
    console.moveToColumn(15);
    console.printNumber(52);
    console.moveToColumn(19);
    console.printNumber(66);
    console.moveToColumn(24);
    console.printTextLine("\xBA");
    console.printTextLine("\xD4" + std::string(22, '\xCD') + "\xBC");
}

[[noreturn]] void runDemo(Console& console, int introPauseSeconds) {
    showIntro(console, introPauseSeconds);
    showTitle(console);
    showMenuAndCard(console);
    const std::string name = console.readText("WHAT IS YOUR NAME", wex::PromptKind::Question);
    if (name == "FATAL") console.fatalStop("Disk full");
    if (name == "CRASH") std::raise(SIGSEGV);
    console.printTextLine("HELLO " + name);
    while (console.readNumber("WHAT DO YOU WANT TO DO", wex::PromptKind::Question) != 99) {
    }
    console.endProgram();
}

template <typename FrontEndType, typename... Arguments>
void play(int introPauseSeconds, Arguments... arguments) {
    FrontEndType frontEnd(arguments...);
    Console console(frontEnd);
    runDemo(console, introPauseSeconds);
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    const int introPause = argc > 1 ? std::atoi(argv[1]) : kIntroPauseSeconds;
    try {
        if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
            play<wex::TerminalFrontEnd>(introPause);
        } else {
            play<wex::StreamFrontEnd>(introPause, STDIN_FILENO, STDOUT_FILENO);
        }
    } catch (const wex::ProgramEnd& end) {
        return end.status;
    } catch (const wex::TerminalUnavailable& error) {
        std::fprintf(stderr, "console_demo: %s\n", error.what());
        return 1;
    }
    return 0;
}
