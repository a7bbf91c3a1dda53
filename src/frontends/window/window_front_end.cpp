#include "frontends/window/window_front_end.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "core/program_end.h"
#include "core/screen.h"
#include "frontend_support/pixels/screen_image.h"
#include "frontend_support/posix/system_time.h"
#include "frontends/window/png_file.h"
#include "frontends/window/sdl_keys.h"

namespace wex {

namespace {

constexpr const char* kTitle = "Wexhollow";
// How long the title names the screenshot just taken or the scaling just chosen.
constexpr auto kTitleNoteTime = std::chrono::seconds(4);

// Ends SDL's wait from the signal watch's thread; the wait then finds the signal noted.
void wakeTheWait() {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

std::optional<MonoTime> earlier(std::optional<MonoTime> a, std::optional<MonoTime> b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

}  // namespace

WindowFrontEnd::WindowFrontEnd(ScreenFonts fonts, WindowScaling scaling)
    : fonts_(std::move(fonts)), window_(kTitle, scaling), watch_(signals_, wakeTheWait) {
    SDL_StartTextInput();
}

void WindowFrontEnd::show(const Screen& screen) {
    shown_.take(screen);
    if (needsPaint()) repaint();
    if (shotOwed_) takeScreenshot();
}

bool WindowFrontEnd::pixelsStale() const {
    return shown_.stale() || window_.textureLost();
}

bool WindowFrontEnd::needsPaint() const {
    return shown_.get() && (damaged_ || pixelsStale());
}

void WindowFrontEnd::repaint() {
    damaged_ = false;
    if (pixelsStale()) {
        renderer_.render(*shown_.get(), image_);
        window_.present(image_, shown_.get()->mode());
        shown_.markPainted();
    } else {
        window_.presentAgain();
    }
}

std::optional<KeyPress> WindowFrontEnd::takeKey() {
    if (keys_.empty()) return std::nullopt;
    const KeyPress key = keys_.front();
    keys_.pop_front();
    return key;
}

std::optional<KeyPress> WindowFrontEnd::pollKey() {
    endOnSignal();
    SDL_Event event;
    while (keys_.empty() && SDL_PollEvent(&event)) handle(event);
    return takeKey();
}

std::optional<KeyPress> WindowFrontEnd::waitKey(std::optional<MonoTime> deadline) {
    for (;;) {
        endOnSignal();
        if (auto key = takeKey()) return key;
        if (needsPaint()) repaint();
        const MonoTime current = now();
        if (titleBack_ && current >= *titleBack_) plainTitle();
        if (deadline && current >= *deadline) return std::nullopt;
        // The title's own deadline wakes the wait once; it never keeps the wait busy.
        const std::optional<MonoTime> wake = earlier(deadline, titleBack_);
        SDL_Event event;
        if (!wake) {
            if (!SDL_WaitEvent(&event))
                throw WindowUnavailable(std::string("the window failed: ") + SDL_GetError());
            handle(event);
            continue;
        }
        if (SDL_WaitEventTimeout(&event, millisecondsUntil(*wake, current))) handle(event);
    }
}

void WindowFrontEnd::plainTitle() {
    window_.setTitle(kTitle);
    titleBack_.reset();
}

void WindowFrontEnd::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            throw ProgramEnd{kStatusNormal};
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window.event);
            break;
        case SDL_DISPLAYEVENT:  // a display's orientation, or displays come and go
            damaged_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            window_.markTextureLost();
            break;
        case SDL_KEYDOWN:
            handleKeyDown(event.key);
            break;
        case SDL_TEXTINPUT:
            for (const KeyPress key : keyPressesForText(event.text.text)) keys_.push_back(key);
            break;
        default:
            break;
    }
}

void WindowFrontEnd::handleWindowEvent(std::uint8_t what) {
    switch (what) {
        case SDL_WINDOWEVENT_CLOSE:
            throw ProgramEnd{kStatusNormal};
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        // Moved to a display of another pixel density, the drawable may change size alone.
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            damaged_ = true;
            break;
        default:
            break;
    }
}

void WindowFrontEnd::handleKeyDown(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    const auto modifiers = static_cast<Uint16>(key.keysym.mod);
    switch (windowCommandFor(code, modifiers)) {
        case WindowCommand::ToggleFullScreen:
            if (key.repeat) return;
            window_.toggleFullScreen();
            damaged_ = true;
            return;
        case WindowCommand::ToggleScaling:
            if (!key.repeat) toggleScaling();
            return;
        case WindowCommand::Screenshot:
            if (!key.repeat) takeScreenshot();
            return;
        case WindowCommand::None:
            break;
    }
    if (const auto press = keyPressForKeyDown(code, modifiers)) keys_.push_back(*press);
}

void WindowFrontEnd::toggleScaling() {
    const WindowScaling chosen = window_.toggleScaling();
    showInTitle(chosen == WindowScaling::Fit ? "scale: fit" : "scale: whole");
    damaged_ = true;
}

// The note goes again after a few seconds (waitKey's title deadline).
void WindowFrontEnd::showInTitle(const std::string& what) {
    window_.setTitle(std::string(kTitle) + " - " + what);
    titleBack_ = now() + kTitleNoteTime;
}

// A failed shot is reported beside the game, never into it. One asked for before the game
// showed a screen is owed until show() brings the first.
void WindowFrontEnd::takeScreenshot() {
    shotOwed_ = !shown_.get();
    if (shotOwed_) return;
    // The screen as it stands, which an F12 among the keys pressed ahead may see before the
    // window does.
    RgbaImage shot;
    renderScreen(*shown_.get(), fonts_, shot);
    try {
        shotsDirectory_.enterIfRemoved();
        const auto path = saveScreenshot(shot, std::filesystem::current_path());
        showInTitle(path.filename().string());
        std::fprintf(stderr, "wexhollow-window: screenshot %s\n", path.filename().c_str());
    } catch (const std::runtime_error& error) {  // a PngError, or the directory's own
        std::fprintf(stderr, "wexhollow-window: no screenshot: %s\n", error.what());
    }
}

void WindowFrontEnd::endOnSignal() const {
    signals_.takeThreadPending();
    signals_.endOnTermination();
}

MonoTime WindowFrontEnd::now() {
    return steadyNow();
}

WallClock WindowFrontEnd::wallClock() {
    return localWallClock();
}

}  // namespace wex
