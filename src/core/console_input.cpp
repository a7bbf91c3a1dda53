// Line input and pauses: how the console takes keys from the keyboard.
#include <cmath>

#include "core/console.h"
#include "core/number_format.h"
#include "core/program_end.h"
#include "core/text_input.h"

namespace wex {

namespace {

constexpr std::int64_t kTickNanoseconds = static_cast<std::int64_t>(1e9 / 18.2);

// Timed pauses count ticks of the 18.2 Hz clock: 18 a second plus n / 5, rounded.
MonoTime pauseLength(int seconds) {
    const auto ticks = 18 * static_cast<std::int64_t>(seconds) + std::llround(seconds / 5.0);
    return MonoTime(ticks * kTickNanoseconds);
}

bool isPrintable(std::uint8_t byte) {
    return byte >= 32 && byte != 127;
}

// Where the edited text stands on the screen: its first character's cell, as the
// prompt left it, followed up the screen when it scrolls.
class LinePlacement {
  public:
    explicit LinePlacement(const Screen& screen)
        : screen_(screen),
          row_(screen.cursorRow()),
          column_(screen.cursorColumn()),
          scrolls_(screen.scrollCount()) {}

    // The cell of character i (from 0), as row and column.
    std::pair<int, int> cellOf(std::size_t i) const {
        const auto width = static_cast<std::size_t>(screen_.columns());
        const std::size_t linear = static_cast<std::size_t>(column_ - 1) + i;
        const int row = firstRow() + static_cast<int>(linear / width);
        return {row, static_cast<int>(linear % width) + 1};
    }

    // Where the cursor stands after n characters: past the end of a full row
    // rather than at the start of the next one.
    std::pair<int, int> cursorAfter(std::size_t n) const {
        if (n == 0) return {firstRow(), column_};
        auto [row, column] = cellOf(n - 1);
        return {row, column + 1};
    }

  private:
    int firstRow() const { return row_ - static_cast<int>(screen_.scrollCount() - scrolls_); }

    const Screen& screen_;
    int row_;
    int column_;
    std::uint64_t scrolls_;
};

}  // namespace

void Console::moveKeysAlreadyPressedToQueue() {
    while (const auto key = frontEnd_.pollKey()) {
        if (key->queuesSomething()) keys_.push(*key);
    }
}

void Console::showScreen() {
    frontEnd_.show(screen_);
    screen_.clearOutput();
}

std::optional<KeyPress> Console::waitForKey(std::optional<MonoTime> deadline) {
    showScreen();
    return frontEnd_.waitKey(deadline);
}

KeyPress Console::nextInputKey() {
    for (;;) {
        if (!keys_.empty()) return keys_.pop();
        if (const auto key = waitForKey(std::nullopt); key && key->queuesSomething()) return *key;
    }
}

// The next key of a line input. Should the program end while the line waits (the input ran
// out, a signal), the output still gets the line as it stood.
KeyPress Console::nextLineKey(std::string_view lineSoFar) {
    try {
        return nextInputKey();
    } catch (const ProgramEnd&) {
        screen_.appendOutput(lineSoFar);
        showScreen();
        throw;
    }
}

void Console::pauseFor(int seconds) {
    moveKeysAlreadyPressedToQueue();
    std::optional<MonoTime> deadline;
    if (seconds > 0 && seconds < kKeyOnlyPause) deadline = frontEnd_.now() + pauseLength(seconds);
    const auto key = waitForKey(deadline);
    if (key && key->queuesSomething()) keys_.push(*key);
}

// Edits one line at the cursor until Enter; Ctrl+C ends the program. The screen's output
// gets the line once it is done, as it stands, not each key that edited it.
std::string Console::editLine() {
    const LinePlacement place(screen_);
    std::string line;
    auto putCursor = [&](std::size_t n) {
        const auto [row, column] = place.cursorAfter(n);
        if (row >= 1) {
            screen_.setCursorRow(row);
            screen_.setCursorColumn(column);
        }
    };
    auto eraseFrom = [&](std::size_t first) {
        for (std::size_t i = first; i < line.size(); ++i) {
            const auto [row, column] = place.cellOf(i);
            screen_.setCell(row, column, Cell{' ', screen_.textColour()});
        }
        line.resize(first);
        putCursor(first);
    };

    screen_.setCursorVisible(true);
    for (;;) {
        const KeyPress key = nextLineKey(line);
        switch (key.kind) {
            case KeyKind::Character:
                if (isPrintable(key.byte) && line.size() < kLongestLine) {
                    screen_.putEchoChar(key.byte);
                    line.push_back(static_cast<char>(key.byte));
                }
                break;
            case KeyKind::Backspace:
                if (!line.empty()) eraseFrom(line.size() - 1);
                break;
            case KeyKind::Escape:
                eraseFrom(0);
                break;
            case KeyKind::Enter:
                screen_.setCursorVisible(false);
                screen_.appendOutput(line);
                screen_.endLine();
                return line;
            case KeyKind::Break:
                screen_.setCursorVisible(false);
                screen_.appendOutput(line);
                writeRaw("*Break*");
                finishFatalReport({kStatusBreak, EndReason::Break, {}});
            case KeyKind::Other:
                break;
        }
    }
}

std::string Console::readLine(std::string_view prompt, PromptKind kind) {
    writeRaw(prompt);
    if (kind == PromptKind::Question) writeRaw("? ");
    return editLine();
}

std::string Console::readText(std::string_view prompt, PromptKind kind) {
    for (;;) {
        std::string answer;
        if (parseTextAnswer(readLine(prompt, kind), answer)) return answer;
        screen_.endLine();
        printTextLine("Redo from start");
    }
}

float Console::readNumber(std::string_view prompt, PromptKind kind) {
    for (;;) {
        const NumberAnswer answer = parseNumberAnswer(readLine(prompt, kind));
        if (answer.status == NumberAnswer::Status::Valid) return answer.value;
        screen_.endLine();
        if (answer.status == NumberAnswer::Status::Overflow) printTextLine("Overflow");
        printTextLine("Redo from start");
    }
}

}  // namespace wex
