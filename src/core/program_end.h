#pragma once

#include <stdexcept>
#include <string>

namespace wex {

// Why the game ended, in its own terms, for a front end that tells the player in words (the
// page); the exit status says less.
enum class EndReason {
    Unnamed,       // input ran out, a window closed, a signal
    SavedAndLeft,  // detail: the save's file name
    Birthday,      // the 100th birthday and its credits
    Death,
    FatalReport,     // detail: the report's message
    Break,           // Ctrl+C
    RecordingEnded,  // a replay's keys ran out
};

// Thrown to end the program: it unwinds to main, which returns the status.
// Destructors on the way restore the terminal and close files.
struct ProgramEnd {
    int status = 0;
    EndReason reason = EndReason::Unnamed;
    std::string detail;
};

// Exit statuses of the three ways the console ends a program.
inline constexpr int kStatusNormal = 0;
inline constexpr int kStatusFatal = 1;
inline constexpr int kStatusBreak = 130;

// A failure of a console service, carrying the console's own message text
// ("Disk full", "Bad record length"). The console turns it into the fatal report
// unless the caller handles it.
class ConsoleError : public std::runtime_error {
  public:
    explicit ConsoleError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace wex
