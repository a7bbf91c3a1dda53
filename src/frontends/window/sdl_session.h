#pragma once

#include <stdexcept>
#include <string>

namespace wex {

// SDL could not open a window: no display, or no video driver.
class WindowUnavailable : public std::runtime_error {
  public:
    explicit WindowUnavailable(const std::string& message) : std::runtime_error(message) {}
};

// SDL's video subsystem for the life of the window, with none of SDL's signal handlers.
class SdlSession {
  public:
    SdlSession();
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

}  // namespace wex
