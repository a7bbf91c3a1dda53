/*
 * Turns a program's arguments into a CommandLine with getopt_long, and makes the help and version
 * texts. A single option table, cut down to what the given program offers, feeds the getopt table,
 * the fault messages and the help. Each option read is stored at once, and rules between options
 * are checked after the last, so the order they are typed in does not matter there. A fault is not
 * thrown: it marks the line as refused, with its message, and answerWithoutPlaying() then gives
 * the exit status. An option added to the table also needs a case in take().
 */
#include "launch/command_line.h"

#include <getopt.h>

#include <array>
#include <cstdio>
#include <vector>

#include "core/decimal_text.h"
#include "core/error_line.h"
#include "core/random_generator.h"

#ifndef WEXHOLLOW_VERSION
// Used when the build defines no version. A definition must be a string literal, quotes included,
// since programVersion() returns a view of it.
#define WEXHOLLOW_VERSION "unknown"
#endif

namespace wex {

namespace {

// These are the values getopt_long returns. Options with a short form use its letter; the others
// start at 256, above every character, so they cannot be taken for a letter or for getopt's own
// '?' and ':'. optionColumn() relies on the same border.
enum OptionId : int {
    kHelp = 'h',
    kVersion = 'V',
    kPlain = 256,
    kSeed,
    kDirectory,
    kUserDirectory,
    kRecord,
    kReplay,
    kSpeed,
    kScale,
};

// Which programs offer an option.
enum class OfferedTo : std::uint8_t { Both, PlainStream, Window };

// The name is stored without its dashes. valueName is read only when takesValue is set.
struct OptionEntry {
    const char* name;
    bool takesValue;
    OptionId id;
    OfferedTo offeredTo;
    const char* valueName;
    const char* help;
    const char* streamNote = "";  // added to the help of a program with the plain stream
};

// The help lists the options in this order. The limits in the help texts are plain text and do not
// follow the constants that the parser checks against.
constexpr std::array kOptions{
    OptionEntry{"plain", false, kPlain, OfferedTo::PlainStream, "",
                "play as a plain text stream even on a terminal"},
    OptionEntry{"seed", true, kSeed, OfferedTo::Both, "N",
                "start the random generator from N (0 to 16777215), not the clock"},
    OptionEntry{"dir", true, kDirectory, OfferedTo::Both, "DIR",
                "keep the game's files (saves, the unlock file) in DIR"},
    OptionEntry{"user-dir", false, kUserDirectory, OfferedTo::Both, "",
                "keep them in $XDG_DATA_HOME/wexhollow, made on first use"},
    OptionEntry{"record", true, kRecord, OfferedTo::Both, "FILE",
                "write a recording of the game to FILE"},
    OptionEntry{"replay", true, kReplay, OfferedTo::Both, "FILE",
                "play the recording in FILE back, then end"},
    OptionEntry{"speed", true, kSpeed, OfferedTo::Both, "X", "replay X times as fast (0.1 to 1000)",
                "; the text stream replays at once"},
    OptionEntry{"scale", true, kScale, OfferedTo::Window, "HOW",
                "fit: as large as the window holds (the default); whole: whole scales only"},
    OptionEntry{"help", false, kHelp, OfferedTo::Both, "", "show this help and end"},
    OptionEntry{"version", false, kVersion, OfferedTo::Both, "", "show the version and end"},
};

bool offered(const ProgramInfo& program, const OptionEntry& entry) {
    switch (entry.offeredTo) {
        case OfferedTo::Both:
            return true;
        case OfferedTo::PlainStream:
            return program.hasPlainStream;
        case OfferedTo::Window:
            return program.hasWindow;
    }
    // Reached only by a value that is none of the enumerators.
    return false;
}

// Searches the options of both programs, so a caller that cares must ask offered() as well. Null
// when no option has the id.
const OptionEntry* entryFor(int id) {
    for (const OptionEntry& entry : kOptions) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

std::vector<option> getoptTable(const ProgramInfo& program) {
    std::vector<option> table;
    for (const OptionEntry& entry : kOptions) {
        // An option left out here is unknown to getopt too, so the other program's options are
        // refused like misspelt ones.
        if (!offered(program, entry)) continue;
        table.push_back(
            {entry.name, entry.takesValue ? required_argument : no_argument, nullptr, entry.id});
    }
    // getopt_long has no length to go by; it stops at this entry of zeros.
    table.push_back({nullptr, 0, nullptr, 0});
    return table;
}

std::string withHint(const ProgramInfo& program, const std::string& what) {
    return std::string(program.name) + ": " + what + "; see '" + std::string(program.name) +
           " --help'";
}

// The option as typed, without a value given after "=".
std::string typedOption(std::string_view argument) {
    // Without a "=", find() gives npos and substr() keeps the whole text; "--seed=5" becomes
    // "--seed".
    return std::string(argument.substr(0, argument.find('=')));
}

std::optional<double> parseSpeed(std::string_view text) {
    double value = 0;
    const auto [end, error] = readDecimal(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "2x" leaves the end before the x and is refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
    if (!(value >= kSlowestSpeed && value <= kFastestSpeed)) return {};
    return value;
}

class Parser {
  public:
    // getopt wants writable, null-ended strings, hence the copy of the arguments. It skips the
    // first entry as the program's name, so the name goes in front. That insertion must come
    // before the pointers are gathered, because it moves the strings; storage_ must not change
    // afterwards.
    Parser(const ProgramInfo& program, std::span<const std::string> arguments)
        : program_(program), storage_(arguments.begin(), arguments.end()) {
        storage_.insert(storage_.begin(), std::string(program.name));
        for (std::string& argument : storage_) argv_.push_back(argument.data());
        argv_.push_back(nullptr);
    }

    CommandLine parse() {
        const std::vector<option> table = getoptTable(program_);
        // getopt keeps its place in the C library: start it afresh and keep it quiet, the
        // messages are ours.
        optind = 0;
        opterr = 0;
        const int argc = static_cast<int>(storage_.size());
        // The "+" stops getopt at the first argument that is no option, instead of reordering the
        // arguments. The ":" after it makes a missing value come back as ':' and not as '?', which
        // optionFault() needs to tell the two apart.
        for (int id; (id = getopt_long(argc, argv_.data(), "+:hV", table.data(), nullptr)) != -1;) {
            if (id == '?' || id == ':') return refuse(optionFault(id));
            // optarg is null for an option without a value, and a string_view must not be made
            // from null.
            take(id, optarg ? std::string_view(optarg) : std::string_view());
            // Help and version do not end the loop: a fault after --help is still refused, and of
            // --help and --version the last one counts.
            if (line_.request == CommandLine::Request::Refused) return line_;
        }
        if (optind < argc) return refuse("unexpected argument '" + storage_[optind] + "'");
        checkTogether();
        return line_;
    }

  private:
    std::string optionFault(int id) const {
        const std::string typed = typedOption(storage_[static_cast<std::size_t>(optind - 1)]);
        const OptionEntry* entry = entryFor(optopt);
        const bool longForm = typed.starts_with("--");
        // Names the option in full, however it was shortened: "--se" without a value is reported
        // as "--seed".
        if (id == ':' && entry) return "option '--" + std::string(entry->name) + "' needs a value";
        // A known option was given a value it has no use for, as in "--plain=yes".
        if (entry && longForm && !entry->takesValue && offered(program_, *entry)) {
            return "option '--" + std::string(entry->name) + "' takes no value";
        }
        if (!longForm && optopt != 0) {
            return "unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'";
        }
        if (!longForm) return "unknown option '" + typed + "'";
        // With "--re" this finds two names, and the message ends in "(--record, --replay)".
        if (const std::string meant = optionsBeginningWith(typed.substr(2)); !meant.empty()) {
            return "ambiguous option '" + typed + "' (" + meant + ")";
        }
        return "unknown option '" + typed + "'";
    }

    // The options a shortened name could stand for, when it could stand for more than one.
    std::string optionsBeginningWith(std::string_view start) const {
        std::string names;
        int count = 0;
        for (const OptionEntry& entry : kOptions) {
            if (!offered(program_, entry)) continue;
            if (!std::string_view(entry.name).starts_with(start)) continue;
            names += (count++ ? ", --" : "--") + std::string(entry.name);
        }
        // A single match is no ambiguity, so it gives the empty text and the caller reports an
        // unknown option.
        return count > 1 ? names : std::string();
    }

    // Stores one option. A repeated option overwrites its earlier value, and a bad value is only
    // marked through refuse(), which parse() checks after each call.
    void take(int id, std::string_view value) {
        switch (id) {
            case kHelp:
                line_.request = CommandLine::Request::Help;
                break;
            case kVersion:
                line_.request = CommandLine::Request::Version;
                break;
            case kPlain:
                line_.options.plain = true;
                break;
            case kUserDirectory:
                line_.options.userDirectory = true;
                break;
            case kSeed:
                line_.options.seed = readWholeNumber(value, RandomGenerator::kLargestSeed);
                if (!line_.options.seed) {
                    refuse("--seed '" + std::string(value) + "': not a whole number from 0 to " +
                           std::to_string(RandomGenerator::kLargestSeed));
                }
                break;
            case kScale:
                takeScale(value);
                break;
            case kDirectory:
                line_.options.directory = named("--dir", value);
                break;
            case kRecord:
                line_.options.recordPath = named("--record", value);
                break;
            case kReplay:
                line_.options.replayPath = named("--replay", value);
                break;
            case kSpeed:
                line_.options.speed = parseSpeed(value);
                if (!line_.options.speed) {
                    refuse("--speed '" + std::string(value) + "': not a number from 0.1 to 1000");
                }
                break;
        }
    }

    void takeScale(std::string_view value) {
        if (value != "fit" && value != "whole") {
            refuse("--scale '" + std::string(value) + "': neither fit nor whole");
        }
        // Set for "fit" as well, so that a later "--scale fit" undoes an earlier "--scale whole".
        line_.options.wholeScale = value == "whole";
    }

    std::string named(std::string_view option, std::string_view value) {
        // "--dir=" reaches this with an empty value, which getopt accepts as given.
        if (value.empty()) refuse(std::string(option) + " '': an empty name");
        return std::string(value);
    }

    void checkTogether() {
        // Help and version are answered whatever else was asked for, so clashing options do not
        // matter to them.
        if (line_.request != CommandLine::Request::Play) return;
        const LaunchOptions& o = line_.options;
        if (o.directory && o.userDirectory) refuse("--dir and --user-dir cannot be used together");
        if (o.speed && !o.replayPath) refuse("--speed is for --replay");
        if (!o.replayPath) return;
        // A replay brings its own seed and files, and records nothing.
        if (o.recordPath) refuse("--replay and --record cannot be used together");
        if (o.seed) refuse("--replay takes the recording's seed, not --seed");
        if (o.directory || o.userDirectory) {
            refuse("--replay plays in a scratch directory of its own, not in --dir or --user-dir");
        }
    }

    // The first fault found is the one named.
    CommandLine refuse(const std::string& what) {
        if (line_.request != CommandLine::Request::Refused) {
            line_.request = CommandLine::Request::Refused;
            line_.refusal = withHint(program_, what);
        }
        // The copy lets parse() return a fault in one statement; the other callers ignore it and
        // rely on the mark left in line_.
        return line_;
    }

    const ProgramInfo& program_;
    std::vector<std::string> storage_;
    std::vector<char*> argv_;
    CommandLine line_;
};

std::string optionColumn(const OptionEntry& entry) {
    // Both beginnings are six characters wide, so the long names line up with or without a short
    // form.
    std::string column = entry.id < 256 ? std::string("  -") + static_cast<char>(entry.id) + ", "
                                        : std::string("      ");
    column += "--" + std::string(entry.name);
    if (entry.takesValue) column += " " + std::string(entry.valueName);
    // Pads to 23 characters, or to two spaces after a longer entry. "      --record FILE" has 19
    // and gets four spaces; anything over 21 pushes its help text to the right.
    column.resize(std::max<std::size_t>(column.size() + 2, 23), ' ');
    return column;
}

}  // namespace

// The arguments come without the program's name, which the parser adds. Two threads must not call
// this at once, as getopt keeps its state in global variables.
CommandLine parseCommandLine(const ProgramInfo& program, std::span<const std::string> arguments) {
    return Parser(program, arguments).parse();
}

std::string usageText(const ProgramInfo& program) {
    std::string text = "Usage: " + std::string(program.name) + " [OPTION]...\n" +
                       "Keep a 99-year-old grandmother alive until her 100th birthday.\n\n";
    for (const OptionEntry& entry : kOptions) {
        if (!offered(program, entry)) continue;
        text += optionColumn(entry) + entry.help;
        text += std::string(program.hasPlainStream ? entry.streamNote : "") + "\n";
    }
    text += "\nThe manual page tells the whole game: man 6 " + std::string(program.name) + "\n";
    return text;
}

std::string_view programVersion() {
    return WEXHOLLOW_VERSION;
}

std::string versionText(const ProgramInfo& program) {
    return std::string(program.name) + " " + std::string(programVersion()) + "\n";
}

// Nothing means that the game should be played; a number is the status to end with, once the text
// asked for or the refusal has been written.
std::optional<int> answerWithoutPlaying(const ProgramInfo& program, const CommandLine& line) {
    switch (line.request) {
        case CommandLine::Request::Play:
            return std::nullopt;
        case CommandLine::Request::Help:
            std::fputs(usageText(program).c_str(), stdout);
            return 0;
        case CommandLine::Request::Version:
            std::fputs(versionText(program).c_str(), stdout);
            return 0;
        case CommandLine::Request::Refused:
            writeErrorLine(line.refusal);
            return kStatusUsage;
    }
    return kStatusUsage;
}

}  // namespace wex
