// Silent games: the real PlayRound path against a branch-free count of heads in the same random bits.

#include <benchmark/benchmark.h>

#include <bit>

#include "bench/BenchHost.h"
#include "game/Program.h"
#include "game/State.h"
#include "platform/Console.h"

namespace {

void SilentGames(benchmark::State& state) {
    BenchHost host;
    Machine machine(host);
    InstalledMachine installed(machine);
    ResetProgramState();
    machine.Rng.Seed(1);
    for (auto _ : state) {
        PlayRound();
        ++Tally.GamesPlayed;
    }
    benchmark::DoNotOptimize(Tally.NetTotal);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SilentGames);

// The same games from the same bits without a branch per toss: the heads of a game are the zero bits
// before the first one bit, capped at eight, and the game uses heads + 1 bits.
void ReferenceGames(benchmark::State& state) {
    RandomGenerator rng;
    rng.Seed(1);
    std::uint64_t word = rng.Next();
    int bitsLeft = 64;
    std::int64_t net = 0;
    std::array<std::int64_t, 9> histogram{};
    for (auto _ : state) {
        if (bitsLeft < 9) {
            word = rng.Next();
            bitsLeft = 64;
        }
        const int zeros = std::countr_zero(word | (std::uint64_t{1} << 8));
        const int used = zeros + 1;
        word >>= used;
        bitsLeft -= used;
        net += (100 << zeros) - 500;
        ++histogram[static_cast<std::size_t>(zeros)];
    }
    benchmark::DoNotOptimize(net);
    benchmark::DoNotOptimize(histogram);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReferenceGames);

}  // namespace
