// The window front end on SDL's display-less video driver: events pushed into SDL's queue
// come out as console keys, the window's own keys stay in the window, and closing the
// window or a SIGTERM ends the program with its status.
#include "frontends/window/window_front_end.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "core/program_end.h"
#include "core/screen.h"
#include "frontend_support/pixels/screen_image.h"
#include "frontends/window/console_fonts.h"
#include "frontends/window/png_file.h"
#include "support/temp_dir.h"

namespace wex {
namespace {

// Fills in just the fields set here and leaves the rest zero, the window id included. The
// modifiers travel in the event itself; SDL's own keyboard state does not change. SDL copies the
// event into its queue, so the local variable may go.
void pushKeyDown(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

// The event holds a fixed array, so longer text is cut to fit, with its terminating zero kept.
void pushText(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    SDL_PushEvent(&event);
}

// Only the kind of window event is set; its data fields are zero, so a size event pushed this way
// carries no real size.
void pushWindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

// A key typed as SDL delivers it: the key-down first, then its text.
void pushTypedCharacter(char c) {
    // The cast works for characters whose SDL key code is their ASCII value, such as small letters
    // and digits.
    pushKeyDown(static_cast<SDL_Keycode>(c));
    pushText(std::string(1, c).c_str());
}

std::string describe(std::optional<KeyPress> key) {
    if (!key) return "nothing";
    return "kind " + std::to_string(int(key->kind)) + " byte " + std::to_string(key->byte);
}

// The front end with a clock the test moves by hand.
class HandClockFrontEnd : public WindowFrontEnd {
  public:
    using WindowFrontEnd::WindowFrontEnd;
    // Time stands still until a test moves clock. For that reason the waits in these tests either
    // have an event or signal pending already or are given a deadline that has been reached.
    MonoTime now() override { return clock; }
    MonoTime clock{};
};

// The front end's only window.
SDL_Window* theWindow() {
    // The front end does not hand its window to the tests, so the low ids are tried in turn and
    // the first that exists is returned, or null if none does.
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

// The size in window units, as SDL_SetWindowSize takes it.
PixelSize sizeOf(SDL_Window* window) {
    PixelSize size;
    SDL_GetWindowSize(window, &size.width, &size.height);
    return size;
}

// The size in pixels of the window's renderer output, which must follow the window after a change
// of size.
PixelSize drawableOf(SDL_Window* window) {
    PixelSize size;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window), &size.width, &size.height);
    return size;
}

Screen screenIn(ScreenMode mode) {
    Screen screen;
    screen.setMode(mode);
    for (const char c : std::string("MONEY: 50")) screen.putChar(static_cast<std::uint8_t>(c));
    return screen;
}

// The shot is the screen's own pixels.
void expectShotShows(const std::filesystem::path& shotFile, const Screen& screen) {
    // A missing file ends the check here with its path, before readPng would throw.
    ASSERT_TRUE(std::filesystem::exists(shotFile)) << shotFile;
    const RgbaImage shot = readPng(shotFile);
    RgbaImage expected;
    // The expected picture is rendered at the screen's own size, without any window scaling. The
    // shot must match it whatever size the window has.
    renderScreen(screen, loadScreenFonts(), expected);
    ASSERT_EQ(shot.width(), expected.width());
    ASSERT_EQ(shot.height(), expected.height());
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            ASSERT_EQ(shot.at(x, y), expected.at(x, y)) << x << "," << y;
    }
}

class WindowFrontEnds : public testing::Test {
  protected:
    // The hint must be set before the front end is built, because SDL picks its driver when video
    // starts. The dummy driver needs no display.
    WindowFrontEnds() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        frontEnd.emplace(loadScreenFonts(), WindowScaling::Fit);
        // Whatever the driver itself queued at start-up, so each test sees only its own.
        while (frontEnd->pollKey()) {
        }
    }

    // Declared before the front end, so it is made first and destroyed last, and the directory
    // outlives the front end.
    test_support::TempDir dir;
    // Optional, so that it can be built in the constructor's body, after the hint; a plain member
    // would be built before it.
    std::optional<HandClockFrontEnd> frontEnd;
};

// Each typed letter queues a key-down and a text event but must give one press. The accented
// letter is sent as text alone, the editing keys as key-downs alone. The presses must come out in
// the order queued, and the last poll shows that nothing is left over.
TEST_F(WindowFrontEnds, ACharacterKeyCountsOnceAndEditingKeysComeFromKeyEvents) {
    pushTypedCharacter('o');
    pushTypedCharacter('k');
    pushText("\u00E9");
    pushKeyDown(SDLK_BACKSPACE);
    pushKeyDown(SDLK_ESCAPE);
    pushKeyDown(SDLK_c, KMOD_LCTRL);
    pushKeyDown(SDLK_RETURN);
    const KeyPress expected[] = {KeyPress::character('o'),  KeyPress::character('k'),
                                 KeyPress::character(0x82), KeyPress::backspace(),
                                 KeyPress::escape(),        KeyPress::ctrlBreak(),
                                 KeyPress::enter()};
    for (const KeyPress key : expected)
        EXPECT_EQ(describe(frontEnd->waitKey(std::nullopt)), describe(key));
    EXPECT_EQ(describe(frontEnd->pollKey()), "nothing");
}

TEST_F(WindowFrontEnds, AModifierAloneIsAKeyThatQueuesNothing) {
    for (const SDL_Keycode modifier : {SDLK_LSHIFT, SDLK_RCTRL, SDLK_LALT}) {
        pushKeyDown(modifier);
        EXPECT_EQ(describe(frontEnd->waitKey(std::nullopt)), describe(KeyPress::other()))
            << modifier;
    }
}

// Escape is queued last and must be the first key the wait returns, so the six presses before it
// were all handled inside the window. F10 twice restores the scaling; Alt+Enter and the two F11
// presses are three switches, so the test ends in full screen.
TEST_F(WindowFrontEnds, TheWindowsOwnKeysNeverReachTheGame) {
    Screen screen;
    screen.setMode(ScreenMode::Mode12);
    for (const char c : std::string("MONEY: 50")) screen.putChar(static_cast<std::uint8_t>(c));
    // There must be a shown screen before F12, as the shot is compared with it.
    frontEnd->show(screen);
    pushKeyDown(SDLK_F10);
    pushKeyDown(SDLK_F10);  // and back
    pushKeyDown(SDLK_F12);
    pushKeyDown(SDLK_RETURN, KMOD_LALT);
    pushKeyDown(SDLK_F11);
    pushKeyDown(SDLK_F11);  // and back
    pushKeyDown(SDLK_ESCAPE);
    EXPECT_EQ(describe(frontEnd->waitKey(std::nullopt)), describe(KeyPress::escape()));
    expectShotShows(dir.path() / "wexhollow-001.png", screen);
}

// F12 pressed as the window opens, before the game shows its first screen, is not lost: the
// first screen shown makes the shot, once.
TEST_F(WindowFrontEnds, AScreenshotAskedForBeforeTheFirstScreenShowsThatScreen) {
    // The poll takes the key from the queue and returns nothing, yet the request has to survive
    // until show is called.
    pushKeyDown(SDLK_F12);
    EXPECT_EQ(describe(frontEnd->pollKey()), "nothing");
    const Screen screen = screenIn(ScreenMode::Mode12);
    frontEnd->show(screen);
    expectShotShows(dir.path() / "wexhollow-001.png", screen);
    SDL_Window* window = theWindow();
    ASSERT_NE(window, nullptr);
    // The title confirms that the shot was saved, and under which name.
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Wexhollow - wexhollow-001.png");
    // Showing the screen again must find the request used up; otherwise each redraw would save
    // another file.
    frontEnd->show(screen);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "wexhollow-002.png"));
}

// The smallest size follows the mode, so the order of the cases matters: it shrinks from Mode12 to
// Mode1, grows in width and height for Start, and returns to Mode12's height at the end. A minimum
// set once at start-up would fail.
TEST_F(WindowFrontEnds, TheWindowNeverGetsSmallerThanTheShownModeAtScaleOne) {
    struct ModeCase {
        ScreenMode mode;
        PixelSize smallest;
    };
    // Mode 1's 320 x 200 pixels are shown at 4:3.
    const ModeCase cases[] = {{ScreenMode::Mode12, {640, 480}},
                              {ScreenMode::Mode1, {320, 240}},
                              {ScreenMode::Start, {640, 400}},
                              {ScreenMode::Mode12, {640, 480}}};
    SDL_Window* window = theWindow();
    ASSERT_NE(window, nullptr);
    Screen screen;  // one screen that changes mode, as the console's does
    for (const ModeCase& c : cases) {
        screen.setMode(c.mode);
        frontEnd->show(screen);
        // Smaller than every mode in both directions, so the size the window really takes is its
        // minimum.
        SDL_SetWindowSize(window, 100, 80);
        EXPECT_EQ(sizeOf(window), c.smallest) << "mode " << int(c.mode);
    }
}

TEST_F(WindowFrontEnds, LeavingFullScreenGivesBackTheWindowsSizeAndPicture) {
    const Screen screen = screenIn(ScreenMode::Mode12);
    frontEnd->show(screen);
    SDL_Window* window = theWindow();
    ASSERT_NE(window, nullptr);
    // An unusual size, so that falling back to the mode's own 640 x 480 on leaving full screen
    // would be noticed.
    SDL_SetWindowSize(window, 700, 500);
    const PixelSize before = sizeOf(window);
    pushKeyDown(SDLK_F11);
    // The key has no effect until the front end takes it from the queue; this poll does that.
    EXPECT_EQ(describe(frontEnd->pollKey()), "nothing");
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    // Full screen is left by the other key on purpose: F11 and Alt+Enter must switch the same
    // state.
    pushKeyDown(SDLK_RETURN, KMOD_RALT);
    EXPECT_EQ(describe(frontEnd->pollKey()), "nothing");
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(sizeOf(window), before);
    // The renderer must be back at the window's size as well, or the picture would be drawn for
    // the full screen.
    EXPECT_EQ(drawableOf(window), before);
}

TEST_F(WindowFrontEnds, TheTitleNamesAScreenshotForAFewSecondsOnly) {
    const Screen screen = screenIn(ScreenMode::Mode12);
    frontEnd->show(screen);
    SDL_Window* window = theWindow();
    ASSERT_NE(window, nullptr);
    pushKeyDown(SDLK_F12);
    EXPECT_EQ(describe(frontEnd->pollKey()), "nothing");
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Wexhollow - wexhollow-001.png");
    // A wait that ends before the title's time leaves it; one that outlasts it puts it back.
    frontEnd->clock += std::chrono::seconds(1);
    // The deadline is the present moment, so the wait comes back without a key, and one second
    // after the shot the title must still name it.
    EXPECT_EQ(describe(frontEnd->waitKey(frontEnd->clock)), "nothing");
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Wexhollow - wexhollow-001.png");
    // Eleven seconds have now passed on the hand-moved clock since the shot, more than the title's
    // time.
    frontEnd->clock += std::chrono::seconds(10);
    EXPECT_EQ(describe(frontEnd->waitKey(frontEnd->clock)), "nothing");
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Wexhollow");
}

TEST_F(WindowFrontEnds, TheTitleNamesTheScalingJustChosenForAFewSeconds) {
    const Screen screen = screenIn(ScreenMode::Mode12);  // the front end keeps it to redraw
    frontEnd->show(screen);
    SDL_Window* window = theWindow();
    ASSERT_NE(window, nullptr);
    // The fixture starts in Fit, so the first F10 chooses whole and the second returns to fit. The
    // second title replaces the first without waiting for its time to run out.
    for (const char* title : {"Wexhollow - scale: whole", "Wexhollow - scale: fit"}) {
        pushKeyDown(SDLK_F10);
        EXPECT_EQ(describe(frontEnd->pollKey()), "nothing");
        EXPECT_STREQ(SDL_GetWindowTitle(window), title);
    }
    frontEnd->clock += std::chrono::seconds(10);
    EXPECT_EQ(describe(frontEnd->waitKey(frontEnd->clock)), "nothing");
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Wexhollow");
}

TEST_F(WindowFrontEnds, AWaitWhoseDeadlineHasPassedReturnsNothing) {
    // The deadline equals the clock, which counts as passed.
    EXPECT_EQ(describe(frontEnd->waitKey(frontEnd->now())), "nothing");
    // Window events are no key presses either.
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    pushWindowEvent(SDL_WINDOWEVENT_DISPLAY_CHANGED);
    EXPECT_EQ(describe(frontEnd->pollKey()), "nothing");
}

// Closing the window is reported by an exception, not by a key, so it leaves the wait from
// wherever the program is waiting. If the wait returns instead, FAIL ends the test.
TEST_F(WindowFrontEnds, ClosingTheWindowEndsTheProgramNormally) {
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    try {
        frontEnd->waitKey(std::nullopt);
        FAIL() << "the wait went on after the window was closed";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, kStatusNormal);
    }
}

TEST_F(WindowFrontEnds, SigtermEndsAWaitWithItsStatus) {
    // raise returns only after the signal has been handled, so the wait starts with it already
    // noted. Without a handler, SIGTERM would end the whole test program here.
    std::raise(SIGTERM);
    try {
        frontEnd->waitKey(std::nullopt);
        FAIL() << "the wait went on after SIGTERM";
    } catch (const ProgramEnd& end) {
        // The shell's convention for a program ended by a signal: 128 + 15 = 143.
        EXPECT_EQ(end.status, 128 + SIGTERM);
    }
}

}  // namespace
}  // namespace wex
