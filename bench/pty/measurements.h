#pragma once

#include <chrono>
#include <filesystem>
#include <vector>

#include "bench/pty/pty_process.h"
#include "bench/pty/results.h"

namespace wex::bench {

// The programs measured, all from the same release build.
struct Programs {
    std::filesystem::path game;         // wexhollow
    std::filesystem::path window;       // wexhollow-window; empty when not built
    std::filesystem::path blockedRead;  // the references
    std::filesystem::path rawEcho;
    std::filesystem::path cursesLine;
};

struct Settings {
    int rounds = 2;                 // runs of each program, game and reference alternating
    int keys = 1000;                // keys timed for the echo, per program
    std::chrono::seconds idle{10};  // how long a program waits while its time is counted
    int startUps = 10;              // start-ups timed, per program
};

// A program on the benchmark's 80 x 30 xterm, in the given directory.
Launch launchFor(const std::filesystem::path& program, const std::filesystem::path& directory);

std::vector<Row> measureIdle(const Programs& programs, const Settings& settings);
std::vector<Row> measureEchoLatency(const Programs& programs, const Settings& settings);
std::vector<Row> measureSession(const Programs& programs, const Settings& settings);
std::vector<Row> measureStartUp(const Programs& programs, const Settings& settings);

class XServer;

// One run of the window program under the X server: to the menu prompt as a player would get
// there, then the processor time, in milliseconds, of the program and of the server while the
// program waits there for the idle time.
struct WindowIdle {
    double window = 0.0;
    double server = 0.0;
};
WindowIdle windowIdle(const XServer& server, const std::filesystem::path& window,
                      std::chrono::seconds idle);

}  // namespace wex::bench
