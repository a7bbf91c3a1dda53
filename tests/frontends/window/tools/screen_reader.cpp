// Prints the text that a screenshot or a capture of the window shows, one line a text row,
// by matching every cell against the glyphs of the console fonts. A cell that matches no
// glyph exactly (the cursor, a stroke of the intro) prints as '?'; blank cells as blanks.
// With --ink it prints instead the colours that are not black in each text row, as RRGGBB.
// A capture is read where the window's scaling puts the screen: fitted, unless --whole says
// it shows whole scales. Fitted, each pixel is read at the drawable pixel nearest its middle,
// the smooth scaling's known blend with its neighbours undone, as the nearest VGA colour.
// With --compare it checks instead that every pixel of a capture is what the window's scaling
// makes of the screenshot's pixels, on black (at whole scales each a square block of exactly
// its colour), and prints where the screen is.
// With --png it writes the capture as a PNG picture, to be looked at.
//
//   window_screen_reader shot.png                   a screenshot: its size tells the mode
//   window_screen_reader window.xwd 12              a capture of the window showing mode 12
//                                                   (1, 0)
//   window_screen_reader --compare [--whole] window.xwd shot.png
//   window_screen_reader --png window.xwd picture.png
#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "core/cp437.h"
#include "core/screen.h"
#include "frontend_support/pixels/screen_image.h"
#include "frontend_support/pixels/viewport.h"
#include "frontends/window/console_fonts.h"
#include "frontends/window/png_file.h"
#include "frontends/window/screen_scaling.h"
#include "scaled_capture.h"
#include "xwd_image.h"

namespace {

using namespace wex;

constexpr Rgba kBlack{0, 0, 0};

ScreenMode modeOfShot(const RgbaImage& image) {
    for (const ScreenMode mode : {ScreenMode::Mode12, ScreenMode::Mode1, ScreenMode::Start}) {
        if (imageSizeOf(mode) == PixelSize{image.width(), image.height()}) return mode;
    }
    throw std::runtime_error("the picture has the size of no screen mode");
}

int compare(const std::string& capture, const std::string& shotPath, WindowScaling scaling) {
    const RgbaImage window = test_support::readXwd(capture);
    const RgbaImage shot = readPng(shotPath);
    const ScreenMode mode = modeOfShot(shot);
    if (const auto fault = test_support::firstFaultInCapture(window, shot, mode, scaling)) {
        std::fprintf(stderr, "%s\n", fault->c_str());
        return 1;
    }
    const Viewport place = placeScreen(mode, {window.width(), window.height()}, scaling).target;
    std::printf("%dx%d at %d,%d\n", place.width, place.height, place.x, place.y);
    return 0;
}

bool cellMatches(const RgbaImage& image, const Glyph& glyph, int left, int top, int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            if ((image.at(left + x, top + y) != kBlack) != glyph.pixelSet(x, y)) return false;
        }
    }
    return true;
}

std::uint8_t readCell(const RgbaImage& image, const CellFont& font, int left, int top) {
    // Printable ASCII first, so that a glyph the code page repeats reads as its plain form.
    for (int pass = 0; pass < 2; ++pass) {
        for (int byte = 0x20; byte < 0x100; ++byte) {
            if ((byte < 0x7F) != (pass == 0)) continue;
            const auto b = static_cast<std::uint8_t>(byte);
            if (cellMatches(image, font.glyph(b), left, top, font.cellHeight())) return b;
        }
    }
    return '?';
}

void printText(const RgbaImage& image, ScreenMode mode) {
    const ModeInfo& info = modeInfo(mode);
    const ScreenFonts fonts = loadScreenFonts();
    const CellFont& font = fonts.forCellHeight(image.height() / info.rows);
    for (int row = 0; row < info.rows; ++row) {
        std::string line;
        for (int column = 0; column < info.columns; ++column) {
            line.push_back(static_cast<char>(
                readCell(image, font, column * kCellWidth, row * font.cellHeight())));
        }
        line.erase(line.find_last_not_of(' ') + 1);
        std::printf("%s\n", cp437ToUtf8(line).c_str());
    }
}

void printInk(const RgbaImage& image, ScreenMode mode) {
    const int height = image.height() / modeInfo(mode).rows;
    for (int top = 0; top + height <= image.height(); top += height) {
        std::set<std::uint32_t> colours;
        for (int y = top; y < top + height; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const Rgba pixel = image.at(x, y);
                if (pixel != kBlack)
                    colours.insert(pixel.red << 16 | pixel.green << 8 | pixel.blue);
            }
        }
        std::string line;
        for (const std::uint32_t colour : colours) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%06x", colour);
            line += (line.empty() ? "" : " ") + std::string(hex);
        }
        std::printf("%s\n", line.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::set<std::string> flags;
    while (!arguments.empty() && arguments.front().starts_with("--")) {
        flags.insert(arguments.front());
        arguments.erase(arguments.begin());
    }
    const bool same = flags.erase("--compare") > 0;
    const bool png = flags.erase("--png") > 0;
    const bool ink = flags.erase("--ink") > 0;
    const WindowScaling scaling =
        flags.erase("--whole") > 0 ? WindowScaling::Whole : WindowScaling::Fit;
    if (!flags.empty() || arguments.empty() || arguments.size() > 2 ||
        ((same || png) && arguments.size() != 2)) {
        std::fprintf(stderr,
                     "usage: %s [--ink] [--whole] picture.png|window.xwd [mode shown in the "
                     "window]\n       %s --compare [--whole] window.xwd shot.png\n       %s --png "
                     "window.xwd "
                     "picture.png\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    try {
        if (same) return compare(arguments[0], arguments[1], scaling);
        if (png) {
            writeNewPng(test_support::readXwd(arguments[0]), arguments[1]);
            return 0;
        }
        const std::string& path = arguments[0];
        const bool dump = path.size() > 4 && path.substr(path.size() - 4) == ".xwd";
        const RgbaImage picture = dump ? test_support::readXwd(path) : readPng(path);
        const ScreenMode mode = arguments.size() == 2
                                    ? static_cast<ScreenMode>(std::stoi(arguments[1]))
                                    : modeOfShot(picture);
        const RgbaImage screen =
            arguments.size() == 2 ? test_support::unscaleCapture(picture, mode, scaling) : picture;
        if (ink) {
            printInk(screen, mode);
        } else {
            printText(screen, mode);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
