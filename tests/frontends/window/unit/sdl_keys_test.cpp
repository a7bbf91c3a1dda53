// Keys in the window: which SDL events become which console keys, that no key counts twice,
// and the keys the window keeps for itself.
#include "frontends/window/sdl_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace wex {
namespace {

// Turns a result into text, so that EXPECT_EQ can compare it and print it readably. A missing key
// and KeyPress::other() come out differently, a distinction the tables below depend on.
std::string describe(std::optional<KeyPress> key) {
    if (!key) return "nothing";
    return "kind " + std::to_string(int(key->kind)) + " byte " + std::to_string(key->byte);
}

// The two kinds of non-character result differ: nullopt means the key-down gives no press because
// its character follows as text, while other() is a press in its own right that carries no
// character.
TEST(SdlKeys, KeyDownEventsGiveTheEditingKeysAndLeaveCharactersToTextInput) {
    struct Case {
        const char* what;
        SDL_Keycode key;
        Uint16 modifiers;
        std::optional<KeyPress> expected;
    };
    // The modifiers decide several rows. Ctrl+C breaks with either Ctrl key and with Shift held,
    // but Shift+C alone is text. Keypad 5 is text with Num Lock and a movement key without it.
    // Ctrl+A gives other(), because no text can be expected to follow it.
    const Case cases[] = {
        {"Enter", SDLK_RETURN, KMOD_NONE, KeyPress::enter()},
        {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, KeyPress::enter()},
        {"Backspace", SDLK_BACKSPACE, KMOD_NONE, KeyPress::backspace()},
        {"Escape", SDLK_ESCAPE, KMOD_NONE, KeyPress::escape()},
        {"Ctrl+C", SDLK_c, KMOD_LCTRL, KeyPress::ctrlBreak()},
        {"Ctrl+Shift+C", SDLK_c, KMOD_RCTRL | KMOD_LSHIFT, KeyPress::ctrlBreak()},
        {"Ctrl+Break", SDLK_PAUSE, KMOD_LCTRL, KeyPress::ctrlBreak()},
        {"a letter comes as text", SDLK_a, KMOD_NONE, std::nullopt},
        {"a shifted letter comes as text", SDLK_c, KMOD_LSHIFT, std::nullopt},
        {"a digit comes as text", SDLK_7, KMOD_NONE, std::nullopt},
        {"space comes as text", SDLK_SPACE, KMOD_NONE, std::nullopt},
        {"a keypad digit with Num Lock comes as text", SDLK_KP_5, KMOD_NUM, std::nullopt},
        {"a keypad operator comes as text", SDLK_KP_MINUS, KMOD_NONE, std::nullopt},
        {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, KeyPress::other()},
        {"right Shift alone", SDLK_RSHIFT, KMOD_RSHIFT, KeyPress::other()},
        {"Ctrl alone", SDLK_LCTRL, KMOD_LCTRL, KeyPress::other()},
        {"Alt alone", SDLK_LALT, KMOD_LALT, KeyPress::other()},
        {"AltGr alone", SDLK_RALT, KMOD_RALT, KeyPress::other()},
        {"an arrow", SDLK_UP, KMOD_NONE, KeyPress::other()},
        {"a function key", SDLK_F1, KMOD_NONE, KeyPress::other()},
        {"Tab", SDLK_TAB, KMOD_NONE, KeyPress::other()},
        {"Ctrl and a letter types nothing", SDLK_a, KMOD_LCTRL, KeyPress::other()},
        {"a keypad digit without Num Lock is a movement key", SDLK_KP_5, KMOD_NONE,
         KeyPress::other()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(keyPressForKeyDown(c.key, c.modifiers)), describe(c.expected)) << c.what;
    }
}

// One text event may hold several characters, so the result is a list, in the order typed. A
// character without a code page byte still counts as a press, as other(), whereas control
// characters leave the list empty.
TEST(SdlKeys, TextInputGivesCodePageBytes) {
    struct Case {
        const char* what;
        std::string utf8;
        std::vector<KeyPress> expected;
    };
    // The accented letter is two bytes in UTF-8 but must give the single byte 0x82. 0xFF cannot
    // occur in UTF-8, and 0xC3 is the first byte of a pair whose second is absent; each gives one
    // other() instead of being dropped.
    const std::vector<Case> cases = {
        {"a letter", "a", {KeyPress::character('a')}},
        {"a capital", "Y", {KeyPress::character('Y')}},
        {"a space", " ", {KeyPress::character(' ')}},
        {"two characters at once", "ok", {KeyPress::character('o'), KeyPress::character('k')}},
        {"an accented letter", "\u00E9", {KeyPress::character(0x82)}},
        {"a box-drawing character", "\u2500", {KeyPress::character(0xC4)}},
        {"the pound sign", "\u00A3", {KeyPress::character(0x9C)}},
        {"a character the code page lacks", "\u20AC", {KeyPress::other()}},
        {"a malformed byte", "\xFF", {KeyPress::other()}},
        {"a character cut short", "\xC3", {KeyPress::other()}},
        {"control characters are dropped", "\r\b\x1B\x7F", {}},
    };
    for (const Case& c : cases) {
        const std::vector<KeyPress> got = keyPressesForText(c.utf8);
        // Must stop the test on a difference, since the loop below indexes both lists by the
        // length of the first.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(describe(got[i]), describe(c.expected[i])) << c.what << " #" << i;
        }
    }
}

// Every printable key gives its character once: as text, never also as a key-down.
TEST(SdlKeys, NoPrintableKeyCountsTwice) {
    // SDL's codes for these keys equal their ASCII values, so one loop from space to tilde, 0x20
    // to 0x7E, serves both as key and as text.
    for (SDL_Keycode key = SDLK_SPACE; key < SDLK_DELETE; ++key) {
        const std::string text(1, static_cast<char>(key));
        EXPECT_EQ(describe(keyPressForKeyDown(key, KMOD_NONE)), "nothing") << text;
        const std::vector<KeyPress> typed = keyPressesForText(text);
        // Exactly one press, checked before typed[0] is read.
        ASSERT_EQ(typed.size(), 1u) << text;
        EXPECT_EQ(describe(typed[0]), describe(KeyPress::character(static_cast<std::uint8_t>(key))))
            << text;
    }
    // The editing keys' own characters, should a system send them as text, add nothing.
    for (const char* control : {"\r", "\n", "\b", "\x1B", "\x03"}) {
        // Enter, Backspace, Escape and Ctrl+C already count through their key-downs; a press from
        // the text as well would double them.
        EXPECT_TRUE(keyPressesForText(control).empty());
    }
}

// windowCommandFor answers None for the keys it leaves to the game. The rows come in near pairs to
// mark the borders: Enter is the window's only with Alt, on either side and on either Enter key,
// and Alt with a letter or F9 alone is not taken.
TEST(SdlKeys, TheWindowKeepsScalingFullScreenAndScreenshotKeysForItself) {
    struct Case {
        const char* what;
        SDL_Keycode key;
        Uint16 modifiers;
        WindowCommand expected;
    };
    const Case cases[] = {
        {"F10", SDLK_F10, KMOD_NONE, WindowCommand::ToggleScaling},
        {"F11", SDLK_F11, KMOD_NONE, WindowCommand::ToggleFullScreen},
        {"Alt+Enter", SDLK_RETURN, KMOD_LALT, WindowCommand::ToggleFullScreen},
        {"right Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT, WindowCommand::ToggleFullScreen},
        {"F12", SDLK_F12, KMOD_NONE, WindowCommand::Screenshot},
        {"Enter alone is the game's", SDLK_RETURN, KMOD_NONE, WindowCommand::None},
        {"Shift+Enter is the game's", SDLK_RETURN, KMOD_LSHIFT, WindowCommand::None},
        {"a letter is the game's", SDLK_f, KMOD_LALT, WindowCommand::None},
        {"F9 is the game's", SDLK_F9, KMOD_NONE, WindowCommand::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowCommandFor(c.key, c.modifiers), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace wex
