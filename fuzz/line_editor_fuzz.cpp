// The line editor under any keys, in each screen mode, from any cursor position: the cursor
// stays on the screen, an answer never exceeds the line, and Ctrl+C ends the program.
#include <cstddef>
#include <cstdint>

#include "core/console.h"
#include "core/program_end.h"
#include "core/screen.h"
#include "frontends/headless/headless_front_end.h"
#include "fuzz_check.h"
#include "fuzz_keys.h"

namespace {

constexpr std::size_t kSetupBytes = 4;

void checkCursor(const wex::Screen& screen) {
    FUZZ_CHECK(screen.cursorRow() >= 1 && screen.cursorRow() <= screen.rows());
    FUZZ_CHECK(screen.cursorColumn() >= 1 && screen.cursorColumn() <= screen.columns() + 1);
}

// The prompt of the input: none, a short one, or one longer than a 40-column line.
std::string_view promptFor(std::uint8_t byte) {
    switch (byte % 3) {
        case 0:
            return "";
        case 1:
            return "WHAT DO YOU WANT TO DO";
        default:
            return "A PROMPT THAT IS LONGER THAN THE FORTY COLUMNS OF THE TITLE";
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kSetupBytes) return 0;
    wex::HeadlessFrontEnd keys;
    wex::Console console(keys);
    switch (data[0] % 3) {
        case 1:
            console.setScreenMode(12);
            break;
        case 2:
            console.setScreenMode(1);
            break;
        default:
            break;  // the text screen the machine starts in
    }
    const wex::Screen& screen = console.screen();
    console.setCursorRow(1 + data[1] % screen.rows());
    console.moveToColumn(1 + data[2] % screen.columns());
    const bool numbers = (data[3] & 1) != 0;
    const auto kind = (data[3] & 2) != 0 ? wex::PromptKind::Question : wex::PromptKind::Plain;
    const std::string_view prompt = promptFor(data[3] >> 2);
    keys.onShow(checkCursor);
    wex::fuzzing::pressAll(keys, data + kSetupBytes, size - kSetupBytes);
    try {
        for (;;) {
            if (numbers) {
                console.readNumber(prompt, kind);
            } else {
                FUZZ_CHECK(console.readText(prompt, kind).size() <= wex::Console::kLongestLine);
            }
            checkCursor(screen);
        }
    } catch (const wex::ScriptExhausted&) {
    } catch (const wex::ProgramEnd& end) {
        FUZZ_CHECK(end.status == wex::kStatusBreak);
    }
    checkCursor(screen);
    return 0;
}
