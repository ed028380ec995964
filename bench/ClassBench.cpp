// Pooling a class: every code read, its run replayed with the silent games' counting on one thread (the
// page has one), the class's report and table made.

#include <benchmark/benchmark.h>

#include <string>

#include "lesson/class/ClassPool.h"
#include "lesson/class/ClassReport.h"
#include "lesson/run/ResultCode.h"

namespace {

std::string ClassLines(std::uint32_t runs, std::uint32_t games) {
    std::string lines;
    for (std::uint32_t i = 0; i < runs; ++i) {
        ResultCode code;
        code.Seed = 2654435761u * (i + 1);
        code.ShownGames = games;
        lines += "Lauf " + std::to_string(i + 1) + ": " + ResultCodeText(code) + "\n";
    }
    return lines;
}

// The class's lines as the teacher pastes them: `runs` codes of `games` games each.
void PoolClass(benchmark::State& state) {
    const std::string lines = ClassLines(static_cast<std::uint32_t>(state.range(0)), static_cast<std::uint32_t>(state.range(1)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        ClassPool pool;
        pool.AddLines(lines);
        bytes += ClassReportHtml(pool, "heute").size() + ClassTableCsv(pool).size();
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(PoolClass)->Args({30, 1'000'000})->Args({200, 10'000})->Unit(benchmark::kMillisecond);

}  // namespace
