#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/directory_path.h"
#include "core/front_end.h"
#include "core/key_queue.h"
#include "core/program_end.h"
#include "core/random_generator.h"
#include "core/screen.h"

namespace wex {

class RecordFile;

// A question prompt is followed by "? "; a plain prompt is shown alone.
enum class PromptKind { Plain, Question };

// The emulated machine: the screen, the keyboard queue, the random generator
// and the open record file. Every console rule (line fit, number format, column
// moves, parsing, pauses) is computed here; a front end only shows the screen and
// delivers key presses.
class Console {
  public:
    static constexpr std::size_t kLongestLine = 255;
    static constexpr int kKeyOnlyPause = 131072;  // pauses this long wait for a key only

    // With a seed, the start-up's seeding from the clock starts the generator from that
    // state instead, so the same keys play the same game.
    explicit Console(FrontEnd& frontEnd, std::optional<std::uint32_t> seed = std::nullopt);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Printing, by the line-fit rule.
    void printText(std::string_view text);
    void printTextLine(std::string_view text = {});
    void printNumber(float value);
    void printNumberLine(float value);
    void moveToColumn(int column);
    void clearScreen();

    // Line input; both ask again until the answer is valid.
    std::string readText(std::string_view prompt, PromptKind kind = PromptKind::Plain);
    float readNumber(std::string_view prompt, PromptKind kind = PromptKind::Plain);

    // Waits n seconds or until a new key press; 0 (or 131072 and more) waits for a key.
    // The key stays queued for the next line input.
    void pauseFor(int seconds);

    float randomFraction() { return random_.nextFraction(); }
    float clockSeconds();
    // The start-up's seeding: from the time of day, or from the seed the Console was made with.
    void seedFromClockUnlessSeeded();
    void seedRandom(std::uint32_t state) { random_.seed(state); }

    // Both unwind to main by throwing ProgramEnd.
    [[noreturn]] void endProgram(EndReason reason = EndReason::Unnamed,
                                 std::string_view detail = {});
    [[noreturn]] void fatalStop(std::string_view message);

    // Record files: one open at a time, in the directory that was current when the console
    // started (found again by its path if it was removed). A failure is reported through
    // fatalStop.
    void openRecordFile(std::string_view name);
    float readRecordNumber(int record);
    std::string readRecordText(int record);
    void writeRecord(int record, float value);
    void writeRecord(int record, std::string_view text);
    void closeRecordFile();
    // The save's one-step replace (replaceNumberRecords), kept by the front end; a failure
    // throws ConsoleError for the caller, which keeps the game going.
    void replaceRecords(std::string_view name, std::span<const float> values);

    // Screen modes and drawing.
    void setScreenMode(int mode);
    void setCursorRow(int row);
    void setTextColour(int colour);
    void drawPath(std::string_view commands);

    const Screen& screen() const { return screen_; }
    const KeyQueue& keyQueue() const { return keys_; }

  private:
    void printItem(std::string_view item);
    void writeRaw(std::string_view text);
    std::string readLine(std::string_view prompt, PromptKind kind);
    std::string editLine();
    KeyPress nextInputKey();
    KeyPress nextLineKey(std::string_view lineSoFar);
    void moveKeysAlreadyPressedToQueue();
    // The front end shows the screen and takes what was printed since it last did.
    void showScreen();
    std::optional<KeyPress> waitForKey(std::optional<MonoTime> deadline);
    RecordFile& openFile();
    // The action through the front end, a failure reported through fatalStop.
    void reportingFailures(FileAction action, std::string_view name,
                           const std::function<void()>& act);
    [[noreturn]] void finishFatalReport(ProgramEnd ending);
    [[noreturn]] void end(ProgramEnd ending);

    FrontEnd& frontEnd_;
    Screen screen_;
    KeyQueue keys_;
    RandomGenerator random_;
    std::unique_ptr<RecordFile> file_;
    DirectoryPath filesDirectory_ = DirectoryPath::ofCurrent();
    std::optional<std::uint32_t> seed_;
};

}  // namespace wex
