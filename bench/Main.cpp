// The benchmarks of the program's own work, and their figures against the targets at the end.
// `--figures=PATH` appends the figure rows to PATH as well (make bench gathers them there).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchHost.h"
#include "bench/Figures.h"
#include "bench/ReferenceCoin.h"
#include "game/State.h"

namespace {

// What a benchmark measured: time per iteration in nanoseconds and its counters.
struct Measured {
    double Nanos = 0;
    std::map<std::string, double> Counters;
};

double NanosPerUnit(benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond: return 1;
        case benchmark::kMicrosecond: return 1e3;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kSecond: return 1e9;
    }
    return 1;
}

// The console's report as usual, and every run kept by its name for the figures.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    KeepingReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            Measured& kept = Kept[run.benchmark_name()];
            kept.Nanos = run.GetAdjustedRealTime() * NanosPerUnit(run.time_unit);
            for (const auto& [name, counter] : run.counters) kept.Counters[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    const Measured* Find(const std::string& name) const {
        const auto found = Kept.find(name);
        return found == Kept.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, Measured> Kept;
};

// The reference is only a reference if it plays the games the machine plays: a million of them, compared
// by their heads.
bool ReferencePlaysTheSameGames() {
    BenchHost host;
    Machine machine(host);
    InstalledMachine installed(machine);
    ResetProgramState();
    machine.Rng.Seed(1);
    ReferenceCoin coin(1);
    for (int game = 0; game < 1'000'000; ++game) {
        PlayRound();
        if (Tally.LastHeads != coin.Heads()) return false;
    }
    return true;
}

void AddFigures(const KeepingReporter& kept, FigureTable& table) {
    const Measured* real = kept.Find("SilentGames/repeats:5_min");
    const Measured* reference = kept.Find("ReferenceGames/repeats:5_min");
    if (real != nullptr && reference != nullptr) {
        const bool same = ReferencePlaysTheSameGames();
        table.Check("silent games: reference plays the same games", same ? "same 10^6 games" : "other games",
                    "same", same);
        table.Add("silent games: real PlayRound path", Fixed(real->Nanos, 2, "ns/game"), "", Verdict::NoTarget);
        table.Add("silent games: branch-free reference", Fixed(reference->Nanos, 2, "ns/game"), "", Verdict::NoTarget);
        const double ratio = real->Nanos / reference->Nanos;
        table.Check("silent games: real / reference", Fixed(ratio, 2, "x"), "<= 2 x", ratio <= 2.0);
        const double seconds = real->Nanos * 2147483646.0 / 1e9;
        table.Check("PRECALC 2147483647, from ns/game", Fixed(seconds, 1, "s"), "< 15 s", seconds < 15.0);
    }
    if (const Measured* pass = kept.Find("GameLoopPass/0")) {
        const double micros = pass->Counters.at("per_pass") * 1e6;
        table.Check("one pass of the game loop, fastest, headless", Fixed(micros, 2, "us"),
                    "< 2 ms (DELAY 100 within 2 %)", micros < 2000);
    }
    if (const Measured* render = kept.Find("RenderNineDotFrame")) {
        table.Check("renderer: full 720 x 400 frame", Fixed(render->Nanos / 1e3, 0, "us"), "< 1 ms",
                    render->Nanos < 1e6);
    }
    if (const Measured* unchanged = kept.Find("UnchangedFrame")) {
        const double bytes = unchanged->Counters.at("bytes");
        table.Check("terminal: unchanged frame",
                    Fixed(bytes, 0, "bytes, ") + Fixed(unchanged->Nanos / 1e3, 1, "us"), "0 bytes", bytes == 0);
    }
    const std::array<const char*, 2> gameFrameNames = {"terminal: one game's frame, SMOOTH",
                                                       "terminal: one game's frames, SCOPE STAT 4"};
    for (std::size_t variant = 0; variant < gameFrameNames.size(); ++variant) {
        const Measured* frames = kept.Find("GameFrames/" + std::to_string(variant) + "/iterations:1");
        if (frames == nullptr) continue;
        const double bytes = frames->Counters.at("bytes_per_game");
        table.Check(gameFrameNames[variant],
                    Fixed(bytes, 0, "bytes, ") + Fixed(frames->Counters.at("us_per_frame"), 1, "us/frame"),
                    "< 1536 bytes over 1000 games", bytes < 1536);
    }
    if (const Measured* repaint = kept.Find("FullRepaint")) {
        table.Add("terminal: full repaint",
                  Fixed(repaint->Counters.at("bytes"), 0, "bytes, ") + Fixed(repaint->Nanos / 1e3, 1, "us"), "",
                  Verdict::NoTarget);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string figuresPath;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        constexpr const char* Flag = "--figures=";
        if (i > 0 && std::strncmp(argv[i], Flag, std::strlen(Flag)) == 0) {
            figuresPath = argv[i] + std::strlen(Flag);
        } else {
            arguments.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    FigureTable table;
    AddFigures(reporter, table);
    table.Print("The program's own work (virtual time, in process):");
    if (!figuresPath.empty() && !table.AppendTo(figuresPath)) {
        std::fprintf(stderr, "wolkenhainer_bench: cannot write %s\n", figuresPath.c_str());
        return 1;
    }
    return 0;
}
