#pragma once

#include <string_view>

#include "core/console.h"
#include "core/text_input.h"

namespace wex {

// The player reads the prompt and presses Enter; what she typed is not used.
inline void awaitEnter(Console& console, std::string_view prompt) {
    console.readText(prompt, PromptKind::Plain);
}

// Whether an answer begins with the letter, in either case ("y" and "YUP" say yes).
inline bool beginsWith(std::string_view answer, char capital) {
    return leftChars(upperCase(answer), 1) == std::string_view(&capital, 1);
}

}  // namespace wex
