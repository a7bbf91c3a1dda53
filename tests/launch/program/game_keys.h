#pragma once

#include <string>

namespace wex::test_support {

// Keys for the text stream: the start-up's two pauses and the title, a new game for ANN, then
// what follows.
inline std::string newGameThen(const std::string& keys) {
    return "\n\nN\nANN\n\n" + keys;
}

// A whole day: the welfare money, a bingo visit answered with YES until it is surely over (at
// its prompts for Enter the answer is not used, at "WANT TO QUIT?" it leaves; back in town the
// spare ones are refused with "Redo from start"), home, the night, then a save as the given name
// and the exit. Spare Enters answer the menu with 0, which only shows it again.
inline std::string aDayWithBingoSavedAs(const std::string& name) {
    std::string yes;
    for (int i = 0; i < 2000; ++i) yes += "YES\n";
    return newGameThen("7\n2\n\n4\n" + yes + "5\n5\nY\n" + std::string(8, '\n') + "8\n" + name +
                       "\ny\n");
}

}  // namespace wex::test_support
