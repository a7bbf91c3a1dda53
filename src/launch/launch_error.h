#pragma once

#include <stdexcept>
#include <string>

namespace wex {

// The game cannot start as asked: one line for standard error and the exit status.
class LaunchError : public std::runtime_error {
  public:
    LaunchError(const std::string& message, int status)
        : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

  private:
    int status_;
};

}  // namespace wex
