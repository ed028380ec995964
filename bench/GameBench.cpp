// Silent games: the real PlayRound path against the same games counted from the same bits without a
// branch per toss. Shown games: one pass of the game loop in its fastest settings.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>

#include "bench/BenchHost.h"
#include "bench/ReferenceCoin.h"
#include "game/Program.h"
#include "game/State.h"
#include "screen/MainScreen.h"

namespace {

constexpr std::uint32_t Seed = 1;

// The least time of the repetitions: what the code costs when nothing else on the machine gets in the way.
double Least(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

void SilentGames(benchmark::State& state) {
    BenchHost host;
    Machine machine(host);
    InstalledMachine installed(machine);
    ResetProgramState();
    machine.Rng.Seed(Seed);
    for (auto _ : state) {
        PlayRound();
        ++Tally.GamesPlayed;
    }
    benchmark::DoNotOptimize(Tally.NetTotal);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SilentGames)->Repetitions(5)->ComputeStatistics("min", Least)->ReportAggregatesOnly(true);

// The same bookkeeping as a game: the net sum and the histogram of heads.
void ReferenceGames(benchmark::State& state) {
    ReferenceCoin coin(Seed);
    std::int32_t net = 0;
    std::array<std::int32_t, 9> histogram{};
    for (auto _ : state) {
        const int heads = coin.Heads();
        net += (100 << heads) - 500;
        ++histogram[static_cast<std::size_t>(heads)];
    }
    benchmark::DoNotOptimize(net);
    benchmark::DoNotOptimize(histogram);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReferenceGames)->Repetitions(5)->ComputeStatistics("min", Least)->ReportAggregatesOnly(true);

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

}  // namespace
