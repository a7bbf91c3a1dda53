/*
 * Checks how a list of arguments becomes a request, a set of launch options and, when something is
 * wrong, a one-line refusal, for the terminal program and the window program. Cases go through one
 * small helper straight into the parser, so no game is started. Most tests walk a table of
 * arguments and expected results, with a trace that names the failing case. The rest hold the help
 * text, the version text and the manual page against the options the parser takes.
 */
#include "launch/command_line.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace wex {
namespace {

using Request = CommandLine::Request;

// The arguments leave out the program's own name, which comes from the ProgramInfo instead. They
// are taken by value, so a braced list can be passed directly and the parser works on a copy, not
// on the table's entry.
CommandLine parse(std::vector<std::string> arguments,
                  const ProgramInfo& program = kTerminalProgram) {
    return parseCommandLine(program, arguments);
}

// Options given as {} stand for the defaults. Since the loop compares unrelated fields too, each
// case also shows that its arguments changed nothing else among them.
struct Accepted {
    std::vector<std::string> arguments;
    Request request;
    LaunchOptions options;
};

TEST(CommandLine, AcceptsEveryOptionInEitherForm) {
    // These helpers start from default options and set a single field, so an expected value
    // differs from the defaults only where the case says so.
    auto seed = [](std::uint32_t n) {
        LaunchOptions options;
        options.seed = n;
        return options;
    };
    auto directory = [](std::string d) {
        LaunchOptions options;
        options.directory = d;
        return options;
    };
    LaunchOptions plain;
    plain.plain = true;
    LaunchOptions user;
    user.userDirectory = true;
    // Built on seed(9) because its case passes both --record and --seed 9.
    LaunchOptions record = seed(9);
    record.recordPath = "game.rec";
    LaunchOptions replay;
    replay.replayPath = "game.rec";
    LaunchOptions fast = replay;
    fast.speed = 2.5;
    fast.plain = true;
    // Some rows pin a rule. "--he" works because only one option begins that way. Of two seeds the
    // later one counts, so 1 then 2 gives 2. 16777215 is the highest seed and is itself allowed.
    // In "--dir --plain" the second word is the directory's name, so plain stays off.
    const std::vector<Accepted> cases = {
        {{}, Request::Play, {}},
        {{"--"}, Request::Play, {}},
        {{"--help"}, Request::Help, {}},
        {{"-h"}, Request::Help, {}},
        {{"--he"}, Request::Help, {}},
        {{"--version"}, Request::Version, {}},
        {{"-V"}, Request::Version, {}},
        {{"--plain"}, Request::Play, plain},
        {{"--seed", "42"}, Request::Play, seed(42)},
        {{"--seed=0"}, Request::Play, seed(0)},
        {{"--seed", "16777215"}, Request::Play, seed(16777215)},
        {{"--seed", "1", "--seed", "2"}, Request::Play, seed(2)},
        {{"--dir", "saves"}, Request::Play, directory("saves")},
        {{"--dir=/tmp/a b"}, Request::Play, directory("/tmp/a b")},
        {{"--dir", "--plain"}, Request::Play, directory("--plain")},
        {{"--user-dir"}, Request::Play, user},
        {{"--record", "game.rec", "--seed", "9"}, Request::Play, record},
        {{"--replay=game.rec"}, Request::Play, replay},
        {{"--replay", "game.rec", "--speed", "2.5", "--plain"}, Request::Play, fast},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.request, c.request) << line.refusal;
        EXPECT_EQ(line.refusal, "");
        // Compared field by field, so a field added to LaunchOptions goes unchecked here until it
        // gets a line of its own.
        EXPECT_EQ(line.options.plain, c.options.plain);
        EXPECT_EQ(line.options.seed, c.options.seed);
        EXPECT_EQ(line.options.directory, c.options.directory);
        EXPECT_EQ(line.options.userDirectory, c.options.userDirectory);
        EXPECT_EQ(line.options.recordPath, c.options.recordPath);
        EXPECT_EQ(line.options.replayPath, c.options.replayPath);
        // Plain equality is enough because 2.5 has an exact binary form.
        EXPECT_EQ(line.options.speed, c.options.speed);
    }
}

// The refusal is the whole text, from the program's name to the hint, without a line end; the
// program's error output has one after it.
struct Refused {
    std::vector<std::string> arguments;
    std::string refusal;
};

TEST(CommandLine, RefusesWithOneLineNamingWhatIsWrong) {
    const std::string hint = "; see 'wexhollow --help'";
    // "-hx" is refused although -h comes first, so a request for help does not hide a later
    // mistake. 16777216 is one past the highest seed, and the row of twenty nines does not fit in
    // 64 bits, so it must be refused rather than wrap to some valid seed. "nan" needs care because
    // its comparisons with both limits are false. After "--", even "--plain" is an ordinary
    // argument, and no program takes one.
    const std::vector<Refused> cases = {
        {{"--bogus"}, "wexhollow: unknown option '--bogus'" + hint},
        {{"--bogus=1"}, "wexhollow: unknown option '--bogus'" + hint},
        {{"-x"}, "wexhollow: unknown option '-x'" + hint},
        {{"-xh"}, "wexhollow: unknown option '-x'" + hint},
        {{"-hx"}, "wexhollow: unknown option '-x'" + hint},
        {{"--seed"}, "wexhollow: option '--seed' needs a value" + hint},
        {{"--dir"}, "wexhollow: option '--dir' needs a value" + hint},
        {{"--help=yes"}, "wexhollow: option '--help' takes no value" + hint},
        {{"--plain=1"}, "wexhollow: option '--plain' takes no value" + hint},
        {{"--seed", "x"}, "wexhollow: --seed 'x': not a whole number from 0 to 16777215" + hint},
        {{"--seed", ""}, "wexhollow: --seed '': not a whole number from 0 to 16777215" + hint},
        {{"--seed", "-1"}, "wexhollow: --seed '-1': not a whole number from 0 to 16777215" + hint},
        {{"--seed", "12x"},
         "wexhollow: --seed '12x': not a whole number from 0 to 16777215" + hint},
        {{"--seed", "16777216"},
         "wexhollow: --seed '16777216': not a whole number from 0 to 16777215" + hint},
        {{"--seed", "99999999999999999999"},
         "wexhollow: --seed '99999999999999999999': not a whole number from 0 to 16777215" + hint},
        {{"--dir", ""}, "wexhollow: --dir '': an empty name" + hint},
        {{"--dir", "a", "--user-dir"},
         "wexhollow: --dir and --user-dir cannot be used together" + hint},
        {{"--record"}, "wexhollow: option '--record' needs a value" + hint},
        {{"--record", ""}, "wexhollow: --record '': an empty name" + hint},
        {{"--replay", ""}, "wexhollow: --replay '': an empty name" + hint},
        {{"--re", "x"}, "wexhollow: ambiguous option '--re' (--record, --replay)" + hint},
        {{"--replay", "r", "--speed", "0"},
         "wexhollow: --speed '0': not a number from 0.1 to 1000" + hint},
        {{"--replay", "r", "--speed", "1001"},
         "wexhollow: --speed '1001': not a number from 0.1 to 1000" + hint},
        {{"--replay", "r", "--speed", "fast"},
         "wexhollow: --speed 'fast': not a number from 0.1 to 1000" + hint},
        {{"--replay", "r", "--speed", "nan"},
         "wexhollow: --speed 'nan': not a number from 0.1 to 1000" + hint},
        {{"--speed", "2"}, "wexhollow: --speed is for --replay" + hint},
        {{"--replay", "r", "--record", "s"},
         "wexhollow: --replay and --record cannot be used together" + hint},
        {{"--replay", "r", "--seed", "1"},
         "wexhollow: --replay takes the recording's seed, not --seed" + hint},
        {{"--replay", "r", "--dir", "d"},
         "wexhollow: --replay plays in a scratch directory of its own, not in --dir or "
         "--user-dir" +
             hint},
        {{"game"}, "wexhollow: unexpected argument 'game'" + hint},
        {{"--", "--plain"}, "wexhollow: unexpected argument '--plain'" + hint},
        {{"game", "--plain"}, "wexhollow: unexpected argument 'game'" + hint},
        {{"--help", "extra"}, "wexhollow: unexpected argument 'extra'" + hint},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.request, Request::Refused);
        EXPECT_EQ(line.refusal, c.refusal);
    }
}

// An option the window program lacks is treated like any unknown one, under that program's name in
// both the message and the hint. The seed check shows that shared options still work there, and
// the help must agree with the parser by leaving --plain out.
TEST(CommandLine, TheWindowProgramHasNoPlainStream) {
    const CommandLine line = parse({"--plain"}, kWindowProgram);
    EXPECT_EQ(line.request, Request::Refused);
    EXPECT_EQ(line.refusal,
              "wexhollow-window: unknown option '--plain'; see 'wexhollow-window --help'");
    EXPECT_EQ(parse({"--seed", "7"}, kWindowProgram).options.seed, 7u);
    EXPECT_EQ(usageText(kWindowProgram).find("--plain"), std::string::npos);
}

TEST(CommandLine, OnlyTheWindowProgramTakesAScale) {
    struct Case {
        std::vector<std::string> arguments;
        bool wholeScale;
    };
    // No --scale means the same as "fit". The last row gives "whole" and then "fit" and expects
    // false, so the later value must undo the earlier one.
    const Case cases[] = {
        {{}, false},
        {{"--scale", "fit"}, false},
        {{"--scale=whole"}, true},
        {{"--sc", "whole"}, true},
        {{"--scale", "whole", "--scale", "fit"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const CommandLine line = parse(c.arguments, kWindowProgram);
        EXPECT_EQ(line.request, Request::Play) << line.refusal;
        EXPECT_EQ(line.options.wholeScale, c.wholeScale);
    }
    const std::string hint = "; see 'wexhollow-window --help'";
    // The values are matched with their case, so "Fit" is refused. "--scale=" does carry a value,
    // an empty one, and is refused for it, while a bare "--scale" is refused for having none.
    const std::vector<Refused> refused = {
        {{"--scale", "big"}, "wexhollow-window: --scale 'big': neither fit nor whole" + hint},
        {{"--scale", "Fit"}, "wexhollow-window: --scale 'Fit': neither fit nor whole" + hint},
        {{"--scale="}, "wexhollow-window: --scale '': neither fit nor whole" + hint},
        {{"--scale"}, "wexhollow-window: option '--scale' needs a value" + hint},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const CommandLine line = parse(c.arguments, kWindowProgram);
        EXPECT_EQ(line.request, Request::Refused);
        EXPECT_EQ(line.refusal, c.refusal);
    }
    EXPECT_EQ(parse({"--scale", "fit"}).refusal,
              "wexhollow: unknown option '--scale'; see 'wexhollow --help'");
    EXPECT_NE(usageText(kWindowProgram).find("--scale HOW"), std::string::npos);
    EXPECT_EQ(usageText(kTerminalProgram).find("--scale"), std::string::npos);
}

// Each program's help tells only what that program does, and names its own manual page.
TEST(CommandLine, EachHelpTellsOnlyItsOwnProgram) {
    const std::string terminal = usageText(kTerminalProgram);
    const std::string window = usageText(kWindowProgram);
    EXPECT_NE(terminal.find("text stream"), std::string::npos);
    EXPECT_EQ(window.find("text stream"), std::string::npos) << window;
    // The line end right after the bracket pins that nothing more is said about speed in the
    // window program's help.
    EXPECT_NE(window.find("replay X times as fast (0.1 to 1000)\n"), std::string::npos);
    // With the line end included, the two endings cannot be mistaken for each other, though one
    // page name begins with the other.
    EXPECT_TRUE(terminal.ends_with("man 6 wexhollow\n"));
    EXPECT_TRUE(window.ends_with("man 6 wexhollow-window\n"));
}

// getopt keeps its place between calls; a parse must not see the one before.
TEST(CommandLine, EachParseStartsAfresh) {
    // The order matters: the first parse ends in a refusal, and the next must still begin at its
    // first argument. The last line shows that --plain from the second call has not carried over.
    EXPECT_EQ(parse({"--seed"}).request, Request::Refused);
    EXPECT_EQ(parse({"--plain", "--seed", "3"}).options.seed, 3u);
    EXPECT_EQ(parse({"--seed", "4"}).options.seed, 4u);
    EXPECT_FALSE(parse({"--seed", "4"}).options.plain);
}

TEST(CommandLine, HelpListsEveryOptionAndVersionNamesTheBuild) {
    const std::string help = usageText(kTerminalProgram);
    EXPECT_TRUE(help.starts_with("Usage: wexhollow [OPTION]...\n"));
    // The value names such as N and FILE are part of what is looked for, so renaming one in the
    // help fails here too.
    for (const char* option : {"--plain", "--seed N", "--dir DIR", "--user-dir", "--record FILE",
                               "--replay FILE", "--speed X", "-h, --help", "-V, --version"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(versionText(kTerminalProgram), std::string("wexhollow ") + WEXHOLLOW_VERSION + "\n");
    EXPECT_EQ(versionText(kWindowProgram),
              std::string("wexhollow-window ") + WEXHOLLOW_VERSION + "\n");
}

// The manual page writes a dash as "\-"; every option either program's help lists is there,
// and the page is found under both programs' names.
TEST(CommandLine, TheManualPageListsEveryOptionOfBothPrograms) {
    std::ifstream file(WEXHOLLOW_MANUAL_PAGE);
    // Stops here when the page cannot be opened; otherwise the empty text would fail once for
    // every option and bury the cause.
    ASSERT_TRUE(file) << WEXHOLLOW_MANUAL_PAGE;
    std::stringstream read;
    read << file.rdbuf();
    const std::string page = read.str();
    EXPECT_NE(page.find("\n.SH NAME\nwexhollow, wexhollow\\-window \\- "), std::string::npos);
    for (const ProgramInfo* program : {&kTerminalProgram, &kWindowProgram}) {
        SCOPED_TRACE(program->name);
        const std::string help = usageText(*program);
        int listed = 0;
        // The loop header does not advance by itself: the body moves past the two dashes and then
        // over the name, and the next search starts there. For "--user-dir" it collects
        // "user-dir", stops at the first character that is neither a lower-case letter nor a dash,
        // and looks for "\-\-user\-dir" in the page.
        for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at)) {
            at += 2;
            std::string written = "\\-\\-";
            for (; at < help.size() &&
                   (std::islower(static_cast<unsigned char>(help[at])) || help[at] == '-');
                 ++at) {
                written += help[at] == '-' ? std::string("\\-") : std::string(1, help[at]);
            }
            EXPECT_NE(page.find(written), std::string::npos) << written;
            ++listed;
        }
        // Without a lower limit, a help text in which no option was found would pass with nothing
        // compared. Mentions are counted, so an option named twice counts twice.
        EXPECT_GE(listed, 8);
    }
}

}  // namespace
}  // namespace wex
