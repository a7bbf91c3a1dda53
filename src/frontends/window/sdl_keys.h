#pragma once

#include <SDL_keycode.h>

#include <optional>
#include <string_view>
#include <vector>

#include "core/key_press.h"

namespace wex {

// Keys the window keeps for itself; the game never sees them.
enum class WindowCommand : std::uint8_t { None, ToggleScaling, ToggleFullScreen, Screenshot };

// F10 switches between fit and whole scales; F11 or Alt+Enter toggles full screen; F12 takes
// a screenshot.
WindowCommand windowCommandFor(SDL_Keycode key, Uint16 modifiers);

// The console key for a key-down event. Enter, Backspace, Escape and Ctrl+C come from here;
// a key that types a character gives nothing, because its character arrives as text input,
// so no key counts twice. Every other key (Shift, Ctrl or Alt alone, an arrow, a function key)
// queues nothing but still ends a pause.
std::optional<KeyPress> keyPressForKeyDown(SDL_Keycode key, Uint16 modifiers);

// The characters of a text input event (UTF-8) as code page 437 bytes; a character the code
// page lacks becomes a key that queues nothing, and control characters are dropped, since
// their keys arrive as key-down events.
std::vector<KeyPress> keyPressesForText(std::string_view utf8);

}  // namespace wex
