#pragma once

#include <optional>
#include <string>

namespace wex {

// Which of SDL's video drivers may open the game's window. A driver the player named (in
// SDL_VIDEODRIVER) is taken as it is; otherwise only the drivers of the displays the
// environment names, so that without an X or Wayland display SDL never falls back to a
// driver that draws nowhere. Nothing when there is no display to try. Empty texts count as
// unset.
std::optional<std::string> videoDriversFor(const char* askedFor, const char* xDisplay,
                                           const char* waylandDisplay);

}  // namespace wex
