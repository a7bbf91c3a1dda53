#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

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

// The refusal of a file or directory an option names: "PROGRAM: OPTION 'PATH': WHY".
inline LaunchError pathRefusal(std::string_view program, std::string_view option,
                               const std::string& path, const std::string& why, int status) {
    const std::string message =
        std::string(program) + ": " + std::string(option) + " '" + path + "': " + why;
    return LaunchError(message, status);
}

}  // namespace wex
