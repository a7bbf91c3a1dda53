#include "frontends/window/sdl_session.h"

#include <SDL.h>

#include <cstdlib>

#include "frontends/window/video_drivers.h"

namespace wex {

namespace {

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
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the front end's own take every signal
    const std::string drivers = chooseVideoDrivers();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw WindowUnavailable("cannot open a window (video driver " + drivers +
                                "): " + SDL_GetError());
    }
}

SdlSession::~SdlSession() {
    SDL_Quit();
}

}  // namespace wex
