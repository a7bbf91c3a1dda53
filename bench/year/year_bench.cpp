// A bot plays a whole year (365 nights, bingo and shopping on most days) in the headless front
// end: processor time per simulated year, and the game's heap allocations per turn once warmed up.
//
//   wexhollow_year_bench [--table-rows] [Google Benchmark flags]
//
// With --table-rows the report goes to standard error and the rows of the benchmark table
// (tab-separated, as scripts/bench lays them out) to standard output.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "bench/year/year_run.h"
#include "support/temp_dir.h"

namespace {

constexpr std::uint32_t kSeed = 20241;
constexpr double kYearGoalMilliseconds = 20.0;

const char* endingName(wex::test_support::YearEnding ending) {
    switch (ending) {
        case wex::test_support::YearEnding::HundredthBirthday:
            return "the 100th birthday";
        case wex::test_support::YearEnding::Death:
            return "death";
        case wex::test_support::YearEnding::OtherEnd:
            return "another end";
        case wex::test_support::YearEnding::Stalled:
            return "a stalled bot";
    }
    return "?";
}

void simulatedYear(benchmark::State& state) {
    const wex::test_support::TempDir dir;  // the birthday leaves its unlock file in the current one
    wex::bench::YearRun run;
    for (auto _ : state) {
        run = wex::bench::playOneYear(kSeed);
        benchmark::DoNotOptimize(run);
    }
    if (run.bot.ending != wex::test_support::YearEnding::HundredthBirthday) {
        state.SkipWithError(
            (std::string("the year ended in ") + endingName(run.bot.ending)).c_str());
        return;
    }
    if (!run.steadyStretchSeen) {
        state.SkipWithError("the bot never reported the nights of the steady stretch");
        return;
    }
    state.counters["nights"] = run.bot.nightsPlayed;
    state.counters["turns"] = run.bot.turns;
    state.counters["bingo_visits"] = run.bot.bingoVisits;
    state.counters["allocs_year"] = static_cast<double>(run.allocations);
    state.counters["steady_allocs"] = static_cast<double>(run.steadyAllocations);
    state.counters["steady_turns"] = run.steadyTurns;
    // The same year once more, untimed, for the work it takes.
    const wex::bench::YearRun counted = wex::bench::playOneYear(kSeed, true);
    state.counters["shows"] = static_cast<double>(counted.shows);
    state.counters["clears"] = static_cast<double>(counted.clears);
    state.counters["printed"] = static_cast<double>(counted.printed);
    state.counters["bot_share"] = counted.harnessShare;
}
BENCHMARK(simulatedYear)->Unit(benchmark::kMillisecond);

// The console report, and the figures kept for the table.
class TableReporter : public benchmark::ConsoleReporter {
  public:
    // With repetitions the median stands for them all; without, the one run does.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !haveMedian_)) last_ = run;
            haveMedian_ = haveMedian_ || median;
        }
    }

    std::string rows() const {
        if (last_.error_occurred) {
            return "a simulated year\tfailed: " + last_.error_message + "\t\t\t\t\n";
        }
        return timeRows() + allocationRows();
    }

  private:
    double counter(const char* name) const {
        const auto found = last_.counters.find(name);
        return found == last_.counters.end() ? 0.0 : static_cast<double>(found->second);
    }

    std::string timeRows() const {
        const double milliseconds = last_.GetAdjustedCPUTime();
        const std::string which =
            haveMedian_ ? "median of " + std::to_string(last_.repetitions) : "one run";
        return "a simulated year, CPU, " + which + " (" + number(counter("nights")) + " nights, " +
               number(counter("turns")) + " turns, " + number(counter("bingo_visits")) +
               " bingo visits)\t" + fixed(milliseconds, 2) + " ms\t\t\t< " +
               fixed(kYearGoalMilliseconds, 0) + " ms\t" +
               (milliseconds < kYearGoalMilliseconds ? "yes" : "no") + "\n" +
               "  of which the bot and its headless front end\t" +
               fixed(milliseconds * counter("bot_share"), 2) + " ms\t\t\t\t\n";
    }

    std::string allocationRows() const {
        const double perTurn = counter("steady_allocs") / std::max(1.0, counter("steady_turns"));
        return "heap allocations per turn, nights " + std::to_string(wex::bench::kSteadyFromNight) +
               " to " + std::to_string(wex::bench::kSteadyToNight) + "\t" + fixed(perTurn, 2) +
               "\t\t\t0\t" + (perTurn == 0.0 ? "yes" : "no") + "\n" +
               "  heap allocations in the whole year\t" + number(counter("allocs_year")) +
               "\t\t\t\t\n";
    }

    static std::string fixed(double value, int decimals) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        return text;
    }
    static std::string number(double value) { return fixed(value, 0); }

    Run last_;
    bool haveMedian_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    bool tableRows = false;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--table-rows") == 0) {
            tableRows = true;
        } else {
            arguments.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
    TableReporter reporter;
    if (tableRows) reporter.SetOutputStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (tableRows) std::cout << reporter.rows();
    return 0;
}
