/*
 * Translates SDL keyboard input into the game's key presses along two paths: key-down events for
 * keys without text, and text input for characters. typesCharacter is the dividing line: a key it
 * accepts yields nothing on key-down, because its text event will bring the character.
 * windowCommandFor picks out the window's own keys separately.
 */
#include "frontends/window/sdl_keys.h"

#include <array>

#include "core/cp437.h"
#include "core/utf8.h"

namespace wex {

namespace {

struct NamedKey {
    SDL_Keycode key;
    KeyPress press;
};

constexpr std::array kNamedKeys{
    NamedKey{SDLK_RETURN, KeyPress::enter()},  NamedKey{SDLK_KP_ENTER, KeyPress::enter()},
    NamedKey{SDLK_RETURN2, KeyPress::enter()}, NamedKey{SDLK_BACKSPACE, KeyPress::backspace()},
    NamedKey{SDLK_ESCAPE, KeyPress::escape()},
};

// Keypad keys that type their character: the operators always, the digits and the point
// with Num Lock on.
constexpr std::array kKeypadOperators{SDLK_KP_DIVIDE, SDLK_KP_MULTIPLY, SDLK_KP_MINUS,
                                      SDLK_KP_PLUS};
constexpr std::array kKeypadNumbers{SDLK_KP_0, SDLK_KP_1, SDLK_KP_2,     SDLK_KP_3,
                                    SDLK_KP_4, SDLK_KP_5, SDLK_KP_6,     SDLK_KP_7,
                                    SDLK_KP_8, SDLK_KP_9, SDLK_KP_PERIOD};

template <typename Keys>
bool contains(const Keys& keys, SDL_Keycode key) {
    for (const auto k : keys) {
        if (k == key) return true;
    }
    return false;
}

bool typesCharacter(SDL_Keycode key, Uint16 modifiers) {
    if (modifiers & KMOD_CTRL) return false;  // control characters never come as text
    // SDL gives printable ASCII keys their character's code, while function and arrow keys lie far
    // above this range.
    if (key >= SDLK_SPACE && key < SDLK_DELETE) return true;
    if (contains(kKeypadOperators, key)) return true;
    // With Num Lock off, keypad 7 types nothing, so its key-down becomes KeyPress::other().
    return (modifiers & KMOD_NUM) && contains(kKeypadNumbers, key);
}

bool isEnter(SDL_Keycode key) {
    return key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

bool isControl(char32_t character) {
    // Covers the codes below space, and 0x7F to 0x9F; 0xA0 is the first character past them that
    // counts as text.
    return character < U' ' || (character >= 0x7F && character < 0xA0);
}

}  // namespace

WindowCommand windowCommandFor(SDL_Keycode key, Uint16 modifiers) {
    if (key == SDLK_F10) return WindowCommand::ToggleScaling;
    if (key == SDLK_F11) return WindowCommand::ToggleFullScreen;
    if (isEnter(key) && (modifiers & KMOD_ALT)) return WindowCommand::ToggleFullScreen;
    if (key == SDLK_F12) return WindowCommand::Screenshot;
    return WindowCommand::None;
}

std::optional<KeyPress> keyPressForKeyDown(SDL_Keycode key, Uint16 modifiers) {
    // Looked up before any modifier is considered, so Alt+Enter would come out as Enter here,
    // though windowCommandFor claims it for full screen.
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == key) return named.press;
    }
    if (key == SDLK_c && (modifiers & KMOD_CTRL)) return KeyPress::ctrlBreak();
    if (key == SDLK_PAUSE && (modifiers & KMOD_CTRL)) return KeyPress::ctrlBreak();
    if (typesCharacter(key, modifiers)) return std::nullopt;
    // Ctrl with a letter other than C also ends here, since typesCharacter refuses everything held
    // with Ctrl.
    return KeyPress::other();
}

std::vector<KeyPress> keyPressesForText(std::string_view utf8) {
    std::vector<KeyPress> presses;
    for (std::size_t at = 0; at < utf8.size();) {
        // decodeUtf8 moves `at` forward itself, so the loop has no step. Malformed input becomes
        // U+FFFD, which code page 437 lacks, and so ends as KeyPress::other().
        const char32_t character = decodeUtf8(utf8, at).value_or(U'\uFFFD');
        if (isControl(character)) continue;
        const auto byte = unicodeToCp437(character);
        // For example, é becomes byte 0x82, while the euro sign has no byte and gives
        // KeyPress::other().
        presses.push_back(byte ? KeyPress::character(*byte) : KeyPress::other());
    }
    return presses;
}

}  // namespace wex
