#include "frontends/terminal/palette.h"

#include <array>

namespace wex {

namespace {

// The VGA order puts blue first, the ANSI order red first; the low three bits swap 1 and 4.
constexpr std::array<int, 8> kVgaToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int squaredDistance(Rgb a, int red, int green, int blue) {
    const int dr = a.red - red;
    const int dg = a.green - green;
    const int db = a.blue - blue;
    return dr * dr + dg * dg + db * db;
}

int packed(Rgb colour) {
    return colour.red << 16 | colour.green << 8 | colour.blue;
}

// Direct-colour terminal types read numbers below 8 as the theme's eight colours, so black is
// sent as the darkest grey that is not one of them: no eye tells it from black.
constexpr int kDirectBlack = 0x010101;

}  // namespace

int nearest256(Rgb colour) {
    int best = 16;
    int bestDistance = squaredDistance(colour, 0, 0, 0);
    auto consider = [&](int index, int red, int green, int blue) {
        const int distance = squaredDistance(colour, red, green, blue);
        if (distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    };
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                consider(16 + 36 * r + 6 * g + b, kCubeLevels[r], kCubeLevels[g], kCubeLevels[b]);
            }
        }
    }
    for (int step = 0; step < 24; ++step) {
        const int level = 8 + 10 * step;
        consider(232 + step, level, level, level);
    }
    return best;
}

TerminalColour terminalForeground(ColourDepth depth, std::uint8_t vgaColour) {
    vgaColour &= 0x0F;
    const bool bright = vgaColour >= 8;
    const int ansi = kVgaToAnsi[vgaColour & 0x07];
    switch (depth) {
        case ColourDepth::Direct: {
            const int rgb = packed(vgaRgb(vgaColour));
            return {rgb == 0 ? kDirectBlack : rgb};
        }
        case ColourDepth::Indexed256:
            return {nearest256(vgaRgb(vgaColour))};
        case ColourDepth::Sixteen:
            return {ansi + (bright ? 8 : 0)};
        case ColourDepth::Eight:
            // Dark grey as bold black vanishes on many terminals; light grey stays readable.
            if (vgaColour == 8) return {7};
            return {ansi, bright};
        case ColourDepth::None:
            break;
    }
    return {-1, bright};
}

int terminalBlack(ColourDepth depth) {
    switch (depth) {
        case ColourDepth::Direct:
            return kDirectBlack;
        case ColourDepth::Indexed256:
            return 16;
        case ColourDepth::Sixteen:
        case ColourDepth::Eight:
            return 0;
        case ColourDepth::None:
            break;
    }
    return -1;
}

int terminalBackground(ColourDepth depth, std::uint8_t vgaColour) {
    if (vgaColour == 0) return terminalBlack(depth);
    if (depth == ColourDepth::Eight) return kVgaToAnsi[vgaColour & 0x07];
    return terminalForeground(depth, vgaColour).number;
}

ColourDepth colourDepthFor(int colours) {
    if (colours >= 0x1000000) return ColourDepth::Direct;
    if (colours >= 256) return ColourDepth::Indexed256;
    if (colours >= 16) return ColourDepth::Sixteen;
    if (colours >= 8) return ColourDepth::Eight;
    return ColourDepth::None;
}

}  // namespace wex
