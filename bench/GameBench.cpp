// Silent games: the program's run of games against the same games played at this machine's limit, and
// the one-game-at-a-time path of the shown games. Shown games: one pass of the game loop in its fastest
// settings.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/BenchHost.h"
#include "bench/GameBench.h"
#include "bench/ReferenceGames.h"
#include "frontend/Launch.h"
#include "platform/counting/WordCounters.h"
#include "lesson/run/RunRecord.h"
#include "game/Program.h"
#include "game/State.h"
#include "screen/MainScreen.h"

namespace {

constexpr std::uint32_t Seed = 1;

// Time per iteration is time per SilentRunGames games.
void SilentGames(benchmark::State& state) {
    BenchHost host;
    Machine machine(host);
    InstalledMachine installed(machine);
    ResetProgramState();
    machine.Rng.Seed(Seed);
    for (auto _ : state) PlayCountedRounds(SilentRunGames);
    benchmark::DoNotOptimize(Tally.NetTotal);
    state.SetItemsProcessed(state.iterations() * SilentRunGames);
}
BENCHMARK(SilentGames)->Unit(benchmark::kMicrosecond);

void ReferenceSilentGames(benchmark::State& state) {
    ReferenceGames reference(Seed);
    for (auto _ : state) reference.Play(SilentRunGames);
    benchmark::DoNotOptimize(reference.NetTotal());
    state.SetItemsProcessed(state.iterations() * SilentRunGames);
}
BENCHMARK(ReferenceSilentGames)->Unit(benchmark::kMicrosecond);

// The word counting alone, in each build this processor runs: time per iteration is time per 2^20 words
// in four lanes (about 33 million games). state.range(0): which of the builds this processor runs.
void SilentWordCounting(benchmark::State& state) {
    const std::vector<const WordCounters*> runnable = RunnableWordCounters();
    if (static_cast<std::size_t>(state.range(0)) >= runnable.size()) {
        state.SkipWithError("not a build this processor runs");
        return;
    }
    const WordCounters& counters = *runnable[static_cast<std::size_t>(state.range(0))];
    std::array<RandomGenerator, 4> lanes{};
    for (std::size_t lane = 0; lane < lanes.size(); ++lane) lanes[lane].Seed(static_cast<std::uint32_t>(lane));
    std::uint64_t made = 0;
    for (auto _ : state) made += counters.FourLanes(lanes, std::uint64_t{1} << 18).Runs[0];
    benchmark::DoNotOptimize(made);
    state.SetItemsProcessed(state.iterations() * (std::int64_t{1} << 20));
}
BENCHMARK(SilentWordCounting)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// How long the silent games go without a chance to give the host its turn: a window, a terminal or a
// browser page stays responsive only if its host is served often enough. The host here takes every
// chance and notes the real time of each; a real host is served at the first chance once it is due.
// state.range(0): the counting threads, 1 or every processor the benchmark may use.
void SilentGamesHostTurns(benchmark::State& state) {
    struct TimingHost : BenchHost {
        std::vector<std::chrono::steady_clock::time_point> Turns;
        Nanos NextDue() override { return 0; }
        Nanos KeyCheckGrace() const override { return 0; }
        void Service(Machine&) override { Turns.push_back(std::chrono::steady_clock::now()); }
    };
    TimingHost host;
    Machine machine(host);
    machine.CountingThreads = state.range(0) == 1 ? 1 : CountingThreads(0);
    InstalledMachine installed(machine);
    ResetProgramState();
    machine.Rng.Seed(Seed);
    double longest = 0;
    for (auto _ : state) {
        host.Turns.clear();
        PlayCountedRounds(SilentRunGames * 64);
        for (std::size_t turn = 1; turn < host.Turns.size(); ++turn)
            longest = std::max(longest, std::chrono::duration<double>(host.Turns[turn] - host.Turns[turn - 1]).count());
    }
    state.counters["longest_ms"] = longest * 1e3;
    state.counters["turns"] = static_cast<double>(host.Turns.size());
}
BENCHMARK(SilentGamesHostTurns)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(4);

// The games one PlayRound at a time, as the game loop plays its shown games.
void OneRoundAtATime(benchmark::State& state) {
    BenchHost host;
    Machine machine(host);
    InstalledMachine installed(machine);
    ResetProgramState();
    machine.Rng.Seed(Seed);
    for (auto _ : state) {
        PlayRound();
        Tally.GamesPlayed = WrappingAdd(Tally.GamesPlayed, 1);
    }
    benchmark::DoNotOptimize(Tally.NetTotal);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(OneRoundAtATime);

// The loop with no DELAY, SMOOTH, SCOPE or WAIT, and the panel off: game, header, log line, key check.
// The key check lets 1 ms of virtual time pass, so 1000 ms are 1000 passes.
void GameLoopPass(benchmark::State& state) {
    LoopHost host;
    Machine machine(host);
    InstalledMachine installed(machine);
    ResetProgramState();
    Settings.StatMode = static_cast<std::uint8_t>(state.range(0));
    machine.Rng.Seed(Seed);
    BuildMainScreen();
    std::int64_t passes = 0;
    for (auto _ : state) passes += host.PlayFor(machine, 1'000'000'000);
    state.counters["passes"] = benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kAvgIterations);
    state.counters["per_pass"] =
        benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(GameLoopPass)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

// The same passes recorded for the lesson as --csv= and --report= record them: every game a row of the
// table, handed to the file at the waits.
void GameLoopPassRecorded(benchmark::State& state) {
    LaunchOptions options;
    options.CsvPath = "/dev/null";
    options.ReportPath = "/dev/null";
    RunRecord record(options);
    static_cast<void>(record.Open());
    LoopHost host;
    host.Record = &record;
    Machine machine(host);
    InstalledMachine installed(machine);
    ResetProgramState();
    machine.Rng.Seed(Seed);
    BuildMainScreen();
    std::int64_t passes = 0;
    for (auto _ : state) passes += host.PlayFor(machine, 1'000'000'000);
    state.counters["per_pass"] =
        benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(GameLoopPassRecorded)->Unit(benchmark::kMicrosecond);

// A run of state.range(1) silent games from the first, recorded: without a report they never stop (0),
// with one they stop at the points of the report's curve to tell the host the tally (1).
void SilentGamesRecorded(benchmark::State& state) {
    const auto Games = static_cast<std::uint32_t>(state.range(1));
    LaunchOptions options;
    options.CsvPath = "/dev/null";
    if (state.range(0) == 1) options.ReportPath = "/dev/null";
    BenchHost host;
    Machine machine(host);
    InstalledMachine installed(machine);
    std::size_t points = 0;
    for (auto _ : state) {
        RunRecord record(options);
        host.Record = &record;
        ResetProgramState();
        machine.Rng.Seed(Seed);
        PlayCountedRounds(Games);
        host.Record = nullptr;
        points = record.Recorder().Curve().size();
    }
    benchmark::DoNotOptimize(Tally.NetTotal);
    state.counters["curve_points"] = static_cast<double>(points);
    state.SetItemsProcessed(state.iterations() * Games);
}
BENCHMARK(SilentGamesRecorded)->ArgsProduct({{0, 1}, {1000000, 10000000, 100000000}})->Unit(benchmark::kMillisecond);

}  // namespace
