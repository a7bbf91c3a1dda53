#include "startup/intro_art.h"

#include <string_view>

namespace wex {

namespace {

// The first four hooks come before the rest of the turn, as they always have.
constexpr std::array<int, 4> kLeadingAngles{-40, -30, -20, -10};
constexpr int kFollowingFirstAngle = -50;
constexpr int kLastAngle = -360;
constexpr int kAngleStep = -10;

std::string hookPath(int angle) {
    return "C4;Bm310,200;TA" + std::to_string(angle) + ";F30;E20";
}

// The initials of Quillmarsh: the tail of the Q leaves the bowl at the lower
// right, runs into a small m and on into the underline. Drawn here as it looks;
// each glyph stands for its CP437 double-line byte.
constexpr std::array<std::string_view, 7> kBannerSketch{
    "         ╔══╗   ",
    "         ║╔╗║ ",
    "         ║║║║                            ",
    "         ║╚╩╬╗                      ",
    "         ╚══╝╚╦╗╔╗                  ",
    "              ║╚╝║             ",
    "              ╚══╩════════════════",
};

struct DoubleLineGlyph {
    std::string_view utf8;
    char byte;
};

constexpr std::array<DoubleLineGlyph, 11> kDoubleLineGlyphs{{
    {"═", '\xCD'},
    {"║", '\xBA'},
    {"╔", '\xC9'},
    {"╗", '\xBB'},
    {"╚", '\xC8'},
    {"╝", '\xBC'},
    {"╠", '\xCC'},
    {"╣", '\xB9'},
    {"╦", '\xCB'},
    {"╩", '\xCA'},
    {"╬", '\xCE'},
}};

// Blanks stay blanks; each drawn glyph becomes its byte, anything else a '?'.
std::string cp437FromSketch(std::string_view sketch) {
    std::string bytes;
    while (!sketch.empty()) {
        char byte = '?';
        std::size_t width = 1;
        if (sketch.front() == ' ') {
            byte = ' ';
        } else {
            for (const DoubleLineGlyph& glyph : kDoubleLineGlyphs) {
                if (sketch.starts_with(glyph.utf8)) {
                    byte = glyph.byte;
                    width = glyph.utf8.size();
                    break;
                }
            }
        }
        bytes.push_back(byte);
        sketch.remove_prefix(width);
    }
    return bytes;
}

}  // namespace

std::vector<std::string> pinwheelPaths() {
    std::vector<std::string> paths;
    for (int angle : kLeadingAngles) paths.push_back(hookPath(angle));
    for (int angle = kFollowingFirstAngle; angle >= kLastAngle; angle += kAngleStep) {
        paths.push_back(hookPath(angle));
    }
    return paths;
}

std::array<std::string, 7> bannerLines() {
    std::array<std::string, 7> lines;
    for (std::size_t i = 0; i < kBannerSketch.size(); ++i) {
        lines[i] = cp437FromSketch(kBannerSketch[i]);
    }
    return lines;
}

}  // namespace wex
