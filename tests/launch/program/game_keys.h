#pragma once

#include <string>

namespace wex::testing {

// Keys for the text stream: the start-up's two pauses and the title, a new game for ANN, then
// what follows.
inline std::string newGameThen(const std::string& keys) { return "\n\nN\nANN\n\n" + keys; }

// A whole day: the welfare money, a bingo visit answered with Enters until it is surely over
// (spare Enters answer the menu with 0, which only shows it again), the night, then a save as
// the given name and the exit.
inline std::string aDayWithBingoSavedAs(const std::string& name) {
    return newGameThen("7\n2\n\n4\n" + std::string(400, '\n') + "5\nY\n" + std::string(8, '\n') +
                       "8\n" + name + "\ny\n");
}

}  // namespace wex::testing
