// Records a whole year played by the bot, as the program's --record would write it, for the
// recorded games the suite replays (scripts/record-games). Plays in the current directory.
//   record_year SEED RECORDING
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "frontend_support/recording/recording_format.h"
#include "frontend_support/recording/recording_front_end.h"
#include "frontends/headless/headless_front_end.h"
#include "launch/command_line.h"
#include "support/year_bot.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: record_year SEED RECORDING\n");
        return 2;
    }
    std::ofstream file(argv[2], std::ios::binary);
    std::optional<wex::RecordingFrontEnd> recording;
    wex::test_support::YearBotOptions options;
    // One program for the whole year, so one recording holds it; the saves stay in it.
    options.reloadEveryNights = 0;
    options.frontEndOfRun = [&](wex::HeadlessFrontEnd& keys, std::uint32_t seed,
                                int) -> wex::FrontEnd& {
        file << wex::recordingHeader(wex::programVersion(), seed);
        recording.emplace(keys, [&file](const std::string& line) { file << line; });
        return *recording;
    };
    const auto year =
        wex::test_support::playYear(static_cast<std::uint32_t>(std::stoul(argv[1])), options);
    std::printf("nights %d, turns %d, bingo visits %d, games won %d, saves %d, ending %d\n",
                year.nightsPlayed, year.turns, year.bingoVisits, year.bingoGamesWon, year.saves,
                static_cast<int>(year.ending));
    const bool whole =
        year.runs == 1 && year.ending == wex::test_support::YearEnding::HundredthBirthday;
    return whole && file.flush() ? 0 : 1;
}
