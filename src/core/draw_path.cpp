/*
 * Runs a text of drawing commands against the screen's own pen. The text is stripped of blanks and
 * put in upper case, then a single position walks through it: each letter picks a handler, which
 * consumes the arguments that follow. Moves end in moveTo, which draws the line and advances the
 * pen. Position, colour and angle stay in the pen for the next call, and commands run before an
 * illegal one keep their effect.
 */
#include "core/draw_path.h"

#include <array>
#include <climits>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "core/line_raster.h"
#include "core/program_end.h"
#include "core/screen.h"

namespace wex {

namespace {

constexpr std::int64_t kSubpixels = 256;
constexpr std::int64_t kHalfPixel = kSubpixels / 2;
constexpr int kFullTurn = 360;

struct Direction {
    char letter;
    int x;
    int y;
};

// The one-letter moves and the unit step of each, before turning.
constexpr std::array kDirections{
    Direction{'U', 0, -1}, Direction{'D', 0, 1}, Direction{'L', -1, 0}, Direction{'R', 1, 0},
    Direction{'E', 1, -1}, Direction{'F', 1, 1}, Direction{'G', -1, 1}, Direction{'H', -1, -1},
};

[[noreturn]] void illegal() {
    throw ConsoleError("Illegal function call");
}

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string withoutBlanks(std::string_view commands) {
    std::string kept;
    for (char c : commands) {
        // Blanks go even from inside a number, so "U 1 0" runs as U10.
        if (c != ' ' && c != '\t') kept.push_back(upper(c));
    }
    return kept;
}

const Direction* directionFor(char letter) {
    for (const auto& direction : kDirections) {
        if (direction.letter == letter) return &direction;
    }
    return nullptr;
}

// The whole pixel holding a position in 1/256 pixel: the floor, also below 0.
std::int64_t wholePixel(std::int64_t position) {
    // Division would round toward zero: -1 / 256 is 0, while -1 >> 8 is -1, the pixel left of
    // column 0.
    return position >> 8;
}

bool pixelFitsInt(std::int64_t position) {
    const std::int64_t pixel = wholePixel(position);
    return pixel >= INT_MIN && pixel <= INT_MAX;
}

class PathRunner {
  public:
    PathRunner(Screen& screen, std::string_view commands)
        : screen_(screen), pen_(screen.pen()), text_(withoutBlanks(commands)) {}

    void run() {
        while (at_ < text_.size()) {
            const char letter = text_[at_++];
            // A semicolon is skipped only where a command may begin; inside arguments, as in
            // "M1;,2", it is illegal.
            if (letter != ';') runCommand(letter);
        }
    }

  private:
    void runCommand(char letter) {
        if (const Direction* direction = directionFor(letter)) {
            const int count = optionalCount().value_or(1);
            // The count applies to each axis, so E5 goes 5 right and 5 up.
            moveTurned(static_cast<double>(direction->x) * count,
                       static_cast<double>(direction->y) * count);
            return;
        }
        switch (letter) {
            case 'C':
                setColour(requireNumber(false));
                return;
            case 'B':
                pen_.noPlot = true;
                return;
            case 'N':
                pen_.noUpdate = true;
                return;
            case 'M':
                runMove();
                return;
            case 'T':
                runTurnAngle();
                return;
            default:
                illegal();
        }
    }

    void setColour(int colour) {
        // No check for a negative colour is needed, since requireNumber(false) accepts no sign.
        if (colour >= screen_.info().colours) illegal();
        pen_.colour = static_cast<std::uint8_t>(colour);
    }

    void runTurnAngle() {
        if (at_ >= text_.size() || text_[at_] != 'A') illegal();
        ++at_;
        const int angle = requireNumber(true);
        if (angle < -kFullTurn || angle > kFullTurn) illegal();
        // A negative angle becomes its positive equal: -90 is kept as 270.
        pen_.angle = angle < 0 ? angle + kFullTurn : angle;
    }

    // "M+dx,dy" or "M-dx,dy" moves by a turned offset; "Mx,y" goes to a point.
    void runMove() {
        // The sign is only looked at here and left for requireNumber to consume. The first number
        // alone decides: "M5,-3" goes to the point (5, -3).
        const bool relative = at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-');
        const int x = requireNumber(relative);
        if (at_ >= text_.size() || text_[at_] != ',') illegal();
        ++at_;
        const int y = requireNumber(true);
        if (relative) {
            moveTurned(x, y);
        } else {
            // Aims at the middle of the pixel: x = 10 gives 10 * 256 + 128 = 2688.
            moveTo(x * kSubpixels + kHalfPixel, y * kSubpixels + kHalfPixel);
        }
    }

    void moveTurned(double x, double y) {
        const double radians = pen_.angle * std::numbers::pi / 180.0;
        const double aspect = screen_.info().pixelAspect;
        // Positive angles turn counterclockwise, as y grows downward: at 90 with an aspect of 1,
        // R10 becomes (0, -10). The aspect scales only what crosses from one axis to the other, so
        // at angle 0 lengths stay as given.
        const double turnedX = x * std::cos(radians) + y * std::sin(radians) / aspect;
        const double turnedY = y * std::cos(radians) - x * std::sin(radians) * aspect;
        // Keeping fractions in the pen stops short turned moves from drifting. At 45 degrees R1
        // adds 181, so from 128 three of them reach 309, 490 and 671: columns 1, 1 and 2, not 3.
        moveTo(pen_.x + std::llround(turnedX * kSubpixels),
               pen_.y + std::llround(turnedY * kSubpixels));
    }

    void moveTo(std::int64_t x, std::int64_t y) {
        // Checked before anything is drawn or changed, so a refused move leaves the pen as it was.
        if (!pixelFitsInt(x) || !pixelFitsInt(y)) illegal();
        if (!pen_.noPlot) {
            drawLine(screen_, PixelPoint{wholePixel(pen_.x), wholePixel(pen_.y)},
                     PixelPoint{wholePixel(x), wholePixel(y)}, pen_.colour);
        }
        if (!pen_.noUpdate) {
            pen_.x = x;
            pen_.y = y;
        }
        // B and N last for one move, and both may apply to it: in "BU10R5" only the U10 goes
        // undrawn.
        pen_.noPlot = false;
        pen_.noUpdate = false;
    }

    std::optional<int> optionalCount() {
        if (at_ < text_.size() && isDigit(text_[at_])) return digits();
        return std::nullopt;
    }

    // A whole number, with an optional sign where one is allowed.
    int requireNumber(bool signAllowed) {
        bool negative = false;
        if (signAllowed && at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
            negative = text_[at_++] == '-';
        }
        if (at_ >= text_.size() || !isDigit(text_[at_])) illegal();
        const int value = digits();
        return negative ? -value : value;
    }

    // Digits up to the largest int; a bigger number is refused rather than wrapped.
    int digits() {
        std::int64_t value = 0;
        while (at_ < text_.size() && isDigit(text_[at_])) {
            value = value * 10 + (text_[at_++] - '0');
            // Testing after each digit keeps the 64-bit value from overflowing, and lets
            // requireNumber negate the result within int.
            if (value > INT_MAX) illegal();
        }
        return static_cast<int>(value);
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    Screen& screen_;
    Pen& pen_;
    std::string text_;
    std::size_t at_ = 0;
};

}  // namespace

void drawPath(Screen& screen, std::string_view commands) {
    // Tested before the text is looked at, so even an empty text is refused without graphics.
    if (!screen.info().hasGraphics()) illegal();
    PathRunner(screen, commands).run();
}

}  // namespace wex
