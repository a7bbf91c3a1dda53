#include "startup/intro_art.h"

#include <string_view>

#include "core/cp437.h"
#include "core/utf8.h"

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
// each glyph stands for its code page 437 byte.
constexpr std::array<std::string_view, 7> kBannerSketch{
    "         ╔══╗   ",
    "         ║╔╗║ ",
    "         ║║║║                            ",
    "         ║╚╩╬╗                      ",
    "         ╚══╝╚╦╗╔╗                  ",
    "              ║╚╝║             ",
    "              ╚══╩════════════════",
};

// Each drawn glyph becomes its byte; anything the code page lacks, a '?'.
std::string cp437FromSketch(std::string_view sketch) {
    std::string bytes;
    for (std::size_t at = 0; at < sketch.size();) {
        const auto character = decodeUtf8(sketch, at);
        const auto byte = character ? unicodeToCp437(*character) : std::nullopt;
        bytes.push_back(static_cast<char>(byte.value_or('?')));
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
