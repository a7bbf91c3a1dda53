#pragma once

#include <stdexcept>
#include <string>

namespace wex {

// SDL could not open a window: no display, or no video driver.
class WindowUnavailable : public std::runtime_error {
  public:
    explicit WindowUnavailable(const std::string& message) : std::runtime_error(message) {}
};

// SDL's video subsystem for the life of the window. SDL turns SIGINT and SIGTERM into a quit
// event, which wakes its event wait; this session also notes which signal it was, so the
// program can end with the usual status for it.
class SdlSession {
  public:
    SdlSession();
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    // The signal behind a quit event, 0 when none arrived.
    int quitSignal() const;
};

}  // namespace wex
