#include "frontends/terminal/terminal_choice.h"

namespace wex {

std::optional<std::string> directColourType(std::string_view term, std::string_view colorTerm) {
    if (colorTerm != "truecolor" && colorTerm != "24bit") return std::nullopt;
    if (term.empty() || term.find("direct") != std::string_view::npos) return std::nullopt;
    const std::string_view family = term.substr(0, term.find('-'));
    return std::string(family) + "-direct";
}

GraphicsStyle graphicsStyleFor(std::string_view term) {
    return term.starts_with("linux") ? GraphicsStyle::HalfBlock : GraphicsStyle::Braille;
}

std::string unusableTerminalMessage(std::string_view term, TerminalTypeFit fit) {
    const std::string example = ", for example TERM=xterm-256color";
    if (term.empty()) return "TERM is not set; set it to this terminal's type" + example;
    const std::string type = "\"" + std::string(term) + "\"";
    if (fit == TerminalTypeFit::CannotAddressCursor) {
        return "the terminal type " + type + " cannot place the cursor; set TERM to a type that can" +
               example;
    }
    return "unknown terminal type " + type + "; set TERM to a type this machine knows" + example;
}

std::string localeNotUtf8Message(std::string_view localeName, std::string_view codeset) {
    return "the locale \"" + std::string(localeName) + "\" uses " + std::string(codeset) +
           ", not UTF-8; set a UTF-8 locale, for example LC_ALL=C.UTF-8";
}

}  // namespace wex
