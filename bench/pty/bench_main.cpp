// Runs the terminal and window measurements and prints one tab-separated row per figure.
//
//   wexhollow_bench [--bin DIR] [--rounds N] [--keys N] [--idle-seconds N] [--start-ups N]
//                   [--only idle,echo,session,start-up]
//
// The programs come from DIR (by default the directory of this program): wexhollow,
// wexhollow-window and the three references. Details of every run go to standard error.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>

#include "bench/pty/measurements.h"
#include "bench/pty/terminal_driver.h"

namespace {

namespace fs = std::filesystem;
using wex::bench::Programs;
using wex::bench::Row;
using wex::bench::Settings;

struct Options {
    fs::path bin;
    Settings settings;
    std::string only = "idle,echo,session,start-up";
};

// A missing value is reported with the flag's name; text that is no number, or one too large for
// int, makes stoi throw. Both errors derive from std::exception, so the handler in main prints
// them.
int numberAfter(const std::string& flag, const char* value) {
    if (value == nullptr) throw std::invalid_argument(flag + " needs a number");
    return std::stoi(value);
}

Options parse(int argc, char** argv) {
    Options options;
    // Resolving the link gives the directory of the running binary, whatever the current directory
    // is.
    options.bin = fs::canonical("/proc/self/exe").parent_path();
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Null when the flag is the last argument, which numberAfter turns into an error.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (flag == "--bin" && value) {
            options.bin = value;
        } else if (flag == "--rounds") {
            options.settings.rounds = numberAfter(flag, value);
        } else if (flag == "--keys") {
            options.settings.keys = numberAfter(flag, value);
        } else if (flag == "--idle-seconds") {
            options.settings.idle = std::chrono::seconds(numberAfter(flag, value));
        } else if (flag == "--start-ups") {
            options.settings.startUps = numberAfter(flag, value);
        } else if (flag == "--only" && value) {
            options.only = value;
        } else {
            throw std::invalid_argument("unknown option " + flag);
        }
        // Reached after an option that took a value, so the value is stepped over: with --rounds 3
        // at positions 1 and 2, the next flag is read at 3.
        ++i;
    }
    return options;
}

Programs programsIn(const fs::path& bin) {
    const auto required = [&](const char* name) {
        // Made absolute because the programs are started in a scratch directory, where a path
        // relative to this one would no longer lead to them.
        const fs::path path = fs::absolute(bin / name);
        if (!fs::exists(path)) throw std::invalid_argument("missing " + path.string());
        return path;
    };
    Programs programs;
    programs.game = required("wexhollow");
    programs.blockedRead = required("bench_blocked_read");
    programs.rawEcho = required("bench_raw_echo");
    programs.cursesLine = required("bench_curses_line");
    // The window program is optional: when it is absent the path stays empty, and measureIdle
    // reports it as not built.
    if (fs::exists(bin / "wexhollow-window"))
        programs.window = fs::absolute(bin / "wexhollow-window");
    return programs;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = parse(argc, argv);
        const Programs programs = programsIn(options.bin);
        using Measure = std::function<std::vector<Row>(const Programs&, const Settings&)>;
        // The order here is the order of running and printing; --only session,idle still runs idle
        // first.
        const std::vector<std::pair<std::string, Measure>> measures = {
            {"idle", wex::bench::measureIdle},
            {"echo", wex::bench::measureEchoLatency},
            {"session", wex::bench::measureSession},
            {"start-up", wex::bench::measureStartUp},
        };
        for (const auto& [name, measure] : measures) {
            // A plain substring search: it works because no name in the table is part of another,
            // which a new name has to respect.
            if (options.only.find(name) == std::string::npos) continue;
            // Flushed after each measurement, so finished rows are out before the next one starts
            // and remain if it throws.
            std::cout << wex::bench::tabSeparated(measure(programs, options.settings))
                      << std::flush;
        }
    } catch (const std::exception& error) {
        std::cerr << "wexhollow_bench: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
