/*
 * Picks terminal settings from the environment's strings alone, without calling curses. A
 * direct-colour type is offered only when COLORTERM and TERM both allow it, and nullopt means TERM
 * stays as it is.
 */
#include "frontends/terminal/terminal_choice.h"

namespace wex {

std::optional<std::string> directColourType(std::string_view term, std::string_view colorTerm) {
    if (colorTerm != "truecolor" && colorTerm != "24bit") return std::nullopt;
    if (term.empty() || term.find("direct") != std::string_view::npos) return std::nullopt;
    // Without a hyphen, find gives npos and substr keeps the whole name, so "xterm" becomes
    // "xterm-direct" just as "xterm-256color" does.
    const std::string_view family = term.substr(0, term.find('-'));
    return std::string(family) + "-direct";
}

GraphicsStyle graphicsStyleFor(std::string_view term, std::string_view codeset) {
    if (codeset != "UTF-8") return GraphicsStyle::Ascii;
    // A prefix test, so a longer name such as "linux-16color" gets half blocks too.
    return term.starts_with("linux") ? GraphicsStyle::HalfBlock : GraphicsStyle::Braille;
}

std::string unusableTerminalMessage(std::string_view term, TerminalTypeFit fit) {
    const std::string example = ", for example TERM=xterm-256color";
    if (term.empty()) return "TERM is not set; set it to this terminal's type" + example;
    const std::string type = "\"" + std::string(term) + "\"";
    if (fit == TerminalTypeFit::CannotAddressCursor) {
        return "the terminal type " + type +
               " cannot place the cursor; set TERM to a type that can" + example;
    }
    return "unknown terminal type " + type + "; set TERM to a type this machine knows" + example;
}

}  // namespace wex
