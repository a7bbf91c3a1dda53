/*
 * Carries out the console's printing, column moves, seeding, drawing and program ending on the
 * emulated screen. Printed items pass the line-fit test and then reach the screen through
 * writeRaw, while blanks and the fatal report go to writeRaw directly. Endings meet in end, which
 * closes the record file, shows the last screen and throws ProgramEnd; fatalStop first prints its
 * report and may wait for a key.
 */
#include "core/console.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/clock_seed.h"
#include "core/draw_path.h"
#include "core/line_fit.h"
#include "core/number_format.h"
#include "core/program_end.h"
#include "core/record_file.h"

namespace wex {

namespace {

// The fatal report names the module and a location, as the old runtime did.
constexpr std::string_view kModuleName = "WEXHOLLW";

// Hashes the message into 16 bits and writes them as hex from the right over the zeros, so the
// same message gives the same code: "A" is 65, or 0x41, and gives "1F3A:0041". Four digits at most
// are replaced, which leaves the colon alone.
std::string locationCode(std::string_view message) {
    unsigned offset = 0;
    for (unsigned char c : message) offset = (offset * 31 + c) & 0xFFFF;
    std::string code = "1F3A:0000";
    for (std::size_t at = code.size(); offset != 0; offset >>= 4) {
        code[--at] = "0123456789ABCDEF"[offset & 0xF];
    }
    return code;
}

}  // namespace

Console::Console(FrontEnd& frontEnd, std::optional<std::uint32_t> seed)
    : frontEnd_(frontEnd), seed_(seed) {}

// Defined here because unique_ptr needs the complete RecordFile to delete it, and the header only
// declares that class.
Console::~Console() = default;

void Console::printItem(std::string_view item) {
    if (endsLineBeforeItem(item.size(), screen_.cursorColumn(), screen_.columns())) {
        screen_.endLine();
    }
    writeRaw(item);
}

void Console::writeRaw(std::string_view text) {
    screen_.putText(text);
}

void Console::printText(std::string_view text) {
    printItem(text);
}

void Console::printTextLine(std::string_view text) {
    printItem(text);
    screen_.endLine();
}

void Console::printNumber(float value) {
    std::string item = numberText(value);
    item.push_back(' ');
    printItem(item);
}

void Console::printNumberLine(float value) {
    printNumber(value);
    screen_.endLine();
}

void Console::moveToColumn(int column) {
    const int target = moveTargetColumn(column, screen_.columns()) - 1;
    const int position = screen_.cursorColumn() - 1;
    int blanks = target - position;
    // A column already passed is reached on the next line: from column 10 to a target of 5, target
    // is 4 and position 9, so the line ends and 4 blanks follow.
    if (target < position) {
        screen_.endLine();
        blanks = target;
    }
    // The blanks come from a constant line, so a move never allocates.
    constexpr auto kBlankLine = [] {
        std::array<char, 80> line{};
        line.fill(' ');
        return line;
    }();
    while (blanks > 0) {
        const int run = std::min(blanks, static_cast<int>(kBlankLine.size()));
        writeRaw(std::string_view(kBlankLine.data(), static_cast<std::size_t>(run)));
        blanks -= run;
    }
}

void Console::clearScreen() {
    screen_.clear();
}

float Console::clockSeconds() {
    return secondsSinceMidnight(frontEnd_.wallClock());
}

void Console::seedFromClockUnlessSeeded() {
    // The optional itself is tested, so a given seed of 0 still counts as a seed.
    random_.seed(seed_ ? *seed_ : clockSeed(clockSeconds()));
}

void Console::endProgram(EndReason reason, std::string_view detail) {
    end({kStatusNormal, reason, std::string(detail)});
}

void Console::fatalStop(std::string_view message) {
    screen_.endLine();
    writeRaw(message);
    writeRaw(" in module ");
    writeRaw(kModuleName);
    writeRaw(" at address ");
    writeRaw(locationCode(message));
    screen_.endLine();
    finishFatalReport({kStatusFatal, EndReason::FatalReport, std::string(message)});
}

void Console::finishFatalReport(ProgramEnd ending) {
    file_.reset();
    if (!frontEnd_.redirected()) {
        screen_.endLine();
        writeRaw("Hit any key to return to system");
        // Earlier key presses are gathered into the queue and dropped, so that they don't answer
        // the prompt before it can be read.
        moveKeysAlreadyPressedToQueue();
        keys_.clear();
        while (!waitForKey(std::nullopt)) {
        }
        screen_.endLine();
    }
    end(std::move(ending));
}

void Console::end(ProgramEnd ending) {
    file_.reset();
    screen_.setCursorVisible(false);
    // The screen must be shown before the throw, or the last printed text would not reach the
    // front end.
    showScreen();
    throw std::move(ending);
}

void Console::setScreenMode(int mode) {
    screen_.setMode(mode == 1 ? ScreenMode::Mode1 : ScreenMode::Mode12);
}

void Console::setCursorRow(int row) {
    screen_.setCursorRow(row);
}

void Console::setTextColour(int colour) {
    // Only the low four bits are kept, so 17 becomes 1.
    screen_.setTextColour(static_cast<std::uint8_t>(colour & 0x0F));
}

void Console::drawPath(std::string_view commands) {
    try {
        wex::drawPath(screen_, commands);
    } catch (const ConsoleError& error) {
        fatalStop(error.what());
    }
}

}  // namespace wex
