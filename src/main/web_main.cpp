// The game in a browser page: the page hands over its address's options as arguments (a seed,
// a recording to replay), the game's files live in the browser's lasting storage, and the
// page learns how it ended.
#include <cstdio>
#include <string>

#include <sys/stat.h>

#include "core/console.h"
#include "core/program_end.h"
#include "core/temporary_file.h"
#include "frontends/web/embedded_fonts.h"
#include "frontends/web/page_calls.h"
#include "frontends/web/upload_name.h"
#include "frontends/web/web_front_end.h"
#include "launch/command_line.h"
#include "launch/game_launch.h"
#include "launch/launch_error.h"

namespace {

constexpr wex::ProgramInfo kWebProgram{"wexhollow", false};
// The game's directory, in the program's memory; the page keeps its files in lasting storage.
constexpr const char* kStorageDirectory = "/wexhollow";

void openAndPlay(wex::GameLaunch& launch) {
    try {
        wex::WebFrontEnd frontEnd(wex::loadEmbeddedFonts(), kStorageDirectory);
        launch.play(frontEnd);
    } catch (const wex::FontUnavailable& error) {
        throw wex::LaunchError(std::string("wexhollow: ") + error.what(), wex::kStatusFatal);
    }
}

int play(int argc, char** argv) {
    const wex::CommandLine line =
        wex::parseCommandLine(kWebProgram, wex::argumentsOf(argc, argv));
    if (const auto status = wex::answerWithoutPlaying(kWebProgram, line)) return *status;
    // The directory is there at once; the front end brings its stored files in later.
    ::mkdir(kStorageDirectory, 0777);
    wex::LaunchOptions options = line.options;
    // A replay plays in a scratch directory of its own and leaves the player's files alone.
    if (!options.replayPath) options.directory = kStorageDirectory;
    return wex::runGame(kWebProgram, options, openAndPlay);
}

}  // namespace

// The page's questions to the game, asked while the game waits: the link exports them by name.
// An uploaded file's name: 1 and the name to keep it under, or 0 and the console's message.
extern "C" int wexhollow_upload_name(const char* name, char* reply, int capacity) {
    std::string answer;
    int accepted = 1;
    try {
        answer = wex::uploadFileName(name);
    } catch (const wex::ConsoleError& error) {
        answer = error.what();
        accepted = 0;
    }
    std::snprintf(reply, static_cast<std::size_t>(capacity), "%s", answer.c_str());
    return accepted;
}

// Whether a stored name is a save's temporary file, which only a save cut off before its rename
// leaves: the page removes such files rather than load them.
extern "C" int wexhollow_temporary_name(const char* name) {
    return wex::isTemporaryFileName(name) ? 1 : 0;
}

// The most characters an answer keeps: a paste longer than this types no more of itself.
extern "C" int wexhollow_longest_answer() {
    return static_cast<int>(wex::Console::kLongestLine);
}

int main(int argc, char** argv) {
    const int status = play(argc, argv);
    wex::pageEnded(status);
    return status;
}
