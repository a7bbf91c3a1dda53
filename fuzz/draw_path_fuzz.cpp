// drawPath over any command text, in both graphics modes: no pixel outside the screen, no
// hang on huge counts, and a refused text is refused with the console's message.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/draw_path.h"
#include "core/program_end.h"
#include "core/screen.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    wex::Screen screen;
    screen.setMode(data[0] % 2 == 0 ? wex::ScreenMode::Mode12 : wex::ScreenMode::Mode1);
    const std::size_t pixels = screen.pixels().size();
    const std::string_view commands(reinterpret_cast<const char*>(data + 1), size - 1);
    // The pen carries over from one text to the next, so run the text twice.
    for (int pass = 0; pass < 2; ++pass) {
        try {
            wex::drawPath(screen, commands);
        } catch (const wex::ConsoleError& error) {
            FUZZ_CHECK(std::strcmp(error.what(), "Illegal function call") == 0);
        }
    }
    FUZZ_CHECK(screen.pixels().size() == pixels);
    const int colours = screen.info().colours;
    for (std::uint8_t pixel : screen.pixels()) FUZZ_CHECK(pixel < colours);
    return 0;
}
