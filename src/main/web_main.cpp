// The game in a browser page: the page hands over its address's options as arguments (a seed,
// a recording to replay), the game's files live in the browser's lasting storage, and the
// page learns how it ended.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "core/console.h"
#include "core/program_end.h"
#include "core/random_generator.h"
#include "core/temporary_file.h"
#include "frontends/web/embedded_fonts.h"
#include "frontends/web/page_calls.h"
#include "frontends/web/upload_name.h"
#include "frontends/web/web_front_end.h"
#include "launch/command_line.h"
#include "launch/game_file_kind.h"
#include "launch/game_launch.h"
#include "launch/launch_error.h"

namespace {

constexpr wex::ProgramInfo kWebProgram{"wexhollow", false};
// The game's directory, in the program's memory; the page keeps its files in lasting storage.
constexpr const char* kStorageDirectory = "/wexhollow";

// How the program ended, for the page to say in words.
struct Ending {
    int status = 0;
    wex::PageEnding kind = wex::PageEnding::Unnamed;
    std::string text;
};

wex::PageEnding endingOf(wex::EndReason reason) {
    switch (reason) {
        case wex::EndReason::SavedAndLeft:
            return wex::PageEnding::SavedAndLeft;
        case wex::EndReason::Birthday:
            return wex::PageEnding::Birthday;
        case wex::EndReason::Death:
            return wex::PageEnding::Death;
        case wex::EndReason::FatalReport:
            return wex::PageEnding::FatalReport;
        case wex::EndReason::Break:
            return wex::PageEnding::Break;
        case wex::EndReason::RecordingEnded:
            return wex::PageEnding::RecordingEnded;
        case wex::EndReason::Unnamed:
            break;
    }
    return wex::PageEnding::Unnamed;
}

void openAndPlay(wex::GameLaunch& launch, std::optional<wex::ProgramEnd>& end) {
    try {
        wex::WebFrontEnd frontEnd(wex::loadEmbeddedFonts(), kStorageDirectory);
        launch.play(frontEnd);
    } catch (const wex::FontUnavailable& error) {
        throw wex::LaunchError(std::string("wexhollow: ") + error.what(), wex::kStatusFatal);
    } catch (const wex::ProgramEnd& ending) {
        end = ending;
        throw;
    }
}

Ending play(int argc, char** argv) {
    const wex::CommandLine line = wex::parseCommandLine(kWebProgram, wex::argumentsOf(argc, argv));
    if (const auto status = wex::answerWithoutPlaying(kWebProgram, line)) {
        return {*status, wex::PageEnding::Refused, line.refusal};
    }
    // The directory is there at once; the front end brings its stored files in later.
    ::mkdir(kStorageDirectory, 0777);
    wex::LaunchOptions options = line.options;
    // A replay plays in a scratch directory of its own and leaves the player's files alone.
    if (!options.replayPath) options.directory = kStorageDirectory;
    std::optional<wex::ProgramEnd> end;
    const int status = wex::runGame(kWebProgram, options,
                                    [&end](wex::GameLaunch& launch) { openAndPlay(launch, end); });
    // Without a ProgramEnd the game never began: the launch's own line went to standard error.
    if (!end) return {status, wex::PageEnding::NotStarted, {}};
    return {status, endingOf(end->reason), end->detail};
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
    if (capacity > 0) {  // as much as fits, and the terminating zero
        const std::size_t kept = std::min(answer.size(), static_cast<std::size_t>(capacity) - 1);
        std::memcpy(reply, answer.data(), kept);
        reply[kept] = '\0';
    }
    return accepted;
}

// Whether a stored name is a save's temporary file, which only a save cut off before its rename
// leaves: the page removes such files rather than load them.
extern "C" int wexhollow_temporary_name(const char* name) {
    return wex::isTemporaryFileName(name) ? 1 : 0;
}

// The largest seed ?seed= takes, for the page's word on a seed it refused.
extern "C" int wexhollow_largest_seed() {
    return static_cast<int>(wex::RandomGenerator::kLargestSeed);
}

// What a stored file is to the game, for the Files panel: 1 a save, 2 the unlock file, 0 neither.
extern "C" int wexhollow_file_kind(const char* name) {
    return static_cast<int>(wex::gameFileKind(name));
}

// The most characters an answer keeps: a paste longer than this types no more of itself.
extern "C" int wexhollow_longest_answer() {
    return static_cast<int>(wex::Console::kLongestLine);
}

int main(int argc, char** argv) {
    const Ending ending = play(argc, argv);
    wex::pageEnded(ending.status, ending.kind, ending.text);
    return ending.status;
}
