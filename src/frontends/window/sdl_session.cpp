#include "frontends/window/sdl_session.h"

#include <SDL.h>

#include <array>
#include <csignal>
#include <cstdlib>

#include "frontends/window/video_drivers.h"

namespace wex {

namespace {

constexpr std::array kQuitSignals = {SIGINT, SIGTERM};

// A signal handler can reach nothing but static storage: the signal that arrived and SDL's
// own handlers, which still run so that SDL wakes its wait with a quit event.
volatile sig_atomic_t gQuitSignal = 0;
std::array<struct sigaction, kQuitSignals.size()> gSdlHandlers{};

extern "C" void noteQuitSignal(int signal) {
    gQuitSignal = signal;
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        const auto& sdl = gSdlHandlers[i];
        if (kQuitSignals[i] != signal || (sdl.sa_flags & SA_SIGINFO)) continue;
        if (sdl.sa_handler != SIG_DFL && sdl.sa_handler != SIG_IGN) sdl.sa_handler(signal);
    }
}

// SDL would otherwise fall back to drivers that draw nowhere, and the game would run unseen.
// Returns the drivers, to name them if none of them opens.
std::string chooseVideoDrivers() {
    const auto drivers = videoDriversFor(SDL_GetHint(SDL_HINT_VIDEODRIVER), std::getenv("DISPLAY"),
                                         std::getenv("WAYLAND_DISPLAY"));
    if (!drivers) {
        throw WindowUnavailable(
            "no X or Wayland display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers->c_str());
    return *drivers;
}

}  // namespace

SdlSession::SdlSession() {
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");  // closing the window is its own event
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    const std::string drivers = chooseVideoDrivers();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw WindowUnavailable("cannot open a window (video driver " + drivers +
                                "): " + SDL_GetError());
    }
    gQuitSignal = 0;
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        struct sigaction noting {};
        noting.sa_handler = noteQuitSignal;
        sigemptyset(&noting.sa_mask);
        sigaction(kQuitSignals[i], &noting, &gSdlHandlers[i]);
    }
}

SdlSession::~SdlSession() {
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        sigaction(kQuitSignals[i], &gSdlHandlers[i], nullptr);
    }
    SDL_Quit();
}

int SdlSession::quitSignal() const {
    return gQuitSignal;
}

}  // namespace wex
