// Prints the text that a screenshot or a capture of the window shows, one line a text row,
// by matching every cell against the glyphs of the console fonts. A cell that matches no
// glyph exactly (the cursor, a stroke of the intro) prints as '?'; blank cells as blanks.
// With --ink it prints instead the colours that are not black in each text row, as RRGGBB.
//
//   window_screen_reader shot.png           a screenshot: its size tells the mode
//   window_screen_reader window.xwd 12      a capture of the window showing mode 12 (1, 0)
#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "core/cp437.h"
#include "core/screen.h"
#include "frontends/window/png_file.h"
#include "frontends/window/console_fonts.h"
#include "frontend_support/pixels/screen_image.h"
#include "frontend_support/pixels/viewport.h"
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

// The mode's own pixels, taken back from the window's scaled picture of them.
RgbaImage unscale(const RgbaImage& window, ScreenMode mode) {
    const PixelSize size = imageSizeOf(mode);
    const Viewport place = fitScreen(mode, {window.width(), window.height()});
    RgbaImage screen(size.width, size.height);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const int wx = place.x + static_cast<int>((x + 0.5) * place.width / size.width);
            const int wy = place.y + static_cast<int>((y + 0.5) * place.height / size.height);
            screen.set(x, y, window.at(wx, wy));
        }
    }
    return screen;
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
    const bool ink = !arguments.empty() && arguments.front() == "--ink";
    if (ink) arguments.erase(arguments.begin());
    if (arguments.empty() || arguments.size() > 2) {
        std::fprintf(stderr,
                     "usage: %s [--ink] picture.png|window.xwd [mode shown in the window]\n",
                     argv[0]);
        return 2;
    }
    try {
        const std::string& path = arguments[0];
        const bool dump = path.size() > 4 && path.substr(path.size() - 4) == ".xwd";
        const RgbaImage picture = dump ? test_support::readXwd(path) : readPng(path);
        const ScreenMode mode = arguments.size() == 2
                                    ? static_cast<ScreenMode>(std::stoi(arguments[1]))
                                    : modeOfShot(picture);
        const RgbaImage screen = arguments.size() == 2 ? unscale(picture, mode) : picture;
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
