#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace wex {

// Which program reads the command line: its name for the messages, and whether it can play
// as a plain text stream (the window program cannot) or draws in a window of its own.
struct ProgramInfo {
    std::string_view name;
    bool hasPlainStream = false;
    bool hasWindow = false;
};

inline constexpr ProgramInfo kTerminalProgram{"wexhollow", true, false};
inline constexpr ProgramInfo kWindowProgram{"wexhollow-window", false, true};

// What the options ask of a game. Nothing here is checked against the machine yet: a
// directory that does not exist is found out when the game starts.
struct LaunchOptions {
    bool plain = false;                     // --plain
    std::optional<std::uint32_t> seed;      // --seed N
    std::optional<std::string> directory;   // --dir DIR
    bool userDirectory = false;             // --user-dir
    std::optional<std::string> recordPath;  // --record FILE
    std::optional<std::string> replayPath;  // --replay FILE
    std::optional<double> speed;            // --speed X
    bool wholeScale = false;                // --scale whole (the window; fit otherwise)
};

// The range --speed takes: from ten times as slow to a thousand times as fast.
inline constexpr double kSlowestSpeed = 0.1;
inline constexpr double kFastestSpeed = 1000;

struct CommandLine {
    enum class Request { Play, Help, Version, Refused };
    Request request = Request::Play;
    LaunchOptions options;
    std::string refusal;  // the one line for standard error when refused
};

// Reads the arguments after the program's name, GNU style: long options with their value
// as the next argument or after "=", unique abbreviations, "--" ending the options. The game
// takes no other arguments.
CommandLine parseCommandLine(const ProgramInfo& program, std::span<const std::string> arguments);

std::string usageText(const ProgramInfo& program);
// The version the build was given, as --version and a recording's header name it.
std::string_view programVersion();
std::string versionText(const ProgramInfo& program);

// Answers --help, --version and a refused command line on the right stream and gives the
// exit status; nothing when the command line asks for a game.
std::optional<int> answerWithoutPlaying(const ProgramInfo& program, const CommandLine& line);

// The exit status of a command line that cannot be followed.
inline constexpr int kStatusUsage = 2;

}  // namespace wex
