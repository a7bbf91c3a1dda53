#pragma once

#include <string>
#include <string_view>

namespace wex {

// The name a file uploaded to the page is kept under, for the name the browser gives (UTF-8):
// only a name the game itself can type and then find. Each character must be one code page 437
// shows, the bytes must make a name the game accepts, and a hidden name (a leading dot) is what
// a save being written goes by, so the page neither lists nor takes one. Any other name throws
// ConsoleError with the console's message ("Bad file name").
std::string uploadFileName(std::string_view utf8Name);

}  // namespace wex
