// The benchmarks of the program's own work, and their figures against the targets at the end.
// `--figures=PATH` appends the figure rows to PATH as well (make bench gathers them there). Every
// benchmark runs five times unless --benchmark_repetitions says otherwise; the figures are medians.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchHost.h"
#include "bench/Figures.h"
#include "bench/GameBench.h"
#include "platform/counting/WordCounters.h"
#include "bench/ReferenceGames.h"
#include "game/State.h"

namespace {

constexpr const char* RepetitionsFlag = "--benchmark_repetitions=";
constexpr const char* DefaultRepetitions = "--benchmark_repetitions=5";

// What a benchmark measured in each of its repetitions: time per iteration in nanoseconds and its
// counters.
struct Measured {
    std::vector<double> Nanos;
    std::map<std::string, std::vector<double>> Counters;

    Spread Time() const { return SpreadOf(Nanos); }
    Spread Counter(const std::string& name) const {
        const auto found = Counters.find(name);
        return found == Counters.end() ? Spread{} : SpreadOf(found->second);
    }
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

// The console's report of the aggregates (median, spread), and every repetition kept by its
// benchmark's name for the figures.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    KeepingReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1) shown.push_back(run);
            if (run.run_type != Run::RT_Iteration) continue;
            benchmark::BenchmarkName name = run.run_name;
            name.repetitions.clear();
            Measured& kept = Kept[name.str()];
            kept.Nanos.push_back(run.GetAdjustedRealTime() * NanosPerUnit(run.time_unit));
            for (const auto& [counter, value] : run.counters) kept.Counters[counter].push_back(value.value);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }

    const Measured* Find(const std::string& name) const {
        const auto found = Kept.find(name);
        return found == Kept.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, Measured> Kept;
};

// The reference is only a reference if it plays the games the machine plays: a million of them one by
// one, compared by their heads, and a run of them, compared by the net total and the histogram.
bool ReferencePlaysTheSameGames() {
    BenchHost host;
    Machine machine(host);
    InstalledMachine installed(machine);
    ResetProgramState();
    machine.Rng.Seed(1);
    ReferenceGames reference(1);
    for (int game = 0; game < 1'000'000; ++game) {
        PlayRound();
        reference.Play(1);
        if (Tally.LastHeads != reference.Heads()) return false;
    }
    PlayCountedRounds(3'000'000);
    reference.Play(3'000'000);
    for (std::size_t heads = 0; heads < reference.HeadsHistogram().size(); ++heads) {
        if (static_cast<std::uint32_t>(Tally.Histogram[heads + 1]) != reference.HeadsHistogram()[heads]) return false;
    }
    return Tally.NetTotal == reference.NetTotal();
}

void AddFigures(const KeepingReporter& kept, FigureTable& table) {
    const Measured* real = kept.Find("SilentGames");
    const Measured* reference = kept.Find("ReferenceSilentGames");
    if (real != nullptr && reference != nullptr) {
        const bool same = ReferencePlaysTheSameGames();
        table.Check("silent games: reference plays the same games", same ? "same 4 x 10^6 games" : "other games",
                    "same", same);
        const Spread realGame = Scaled(real->Time(), 1.0 / SilentRunGames);
        const Spread referenceGame = Scaled(reference->Time(), 1.0 / SilentRunGames);
        table.Add("silent games: the program's run of games", Fixed(realGame, 2, "ns/game"), "", Verdict::NoTarget);
        table.Add("silent games: branch-free reference", Fixed(referenceGame, 2, "ns/game"), "", Verdict::NoTarget);
        const double ratio = realGame.Median / referenceGame.Median;
        table.Check("silent games: program / reference (medians)", Fixed(ratio, 2, "x"), "<= 1.3 x", ratio <= 1.3);
        const Spread seconds = Scaled(realGame, 2147483646.0 / 1e9);
        table.Check("PRECALC 2147483647, from ns/game", Fixed(seconds, 1, "s"), "< 15 s", seconds.Median < 15.0);
    }
    const std::vector<const WordCounters*> builds = RunnableWordCounters();
    for (std::size_t build = 0; build < builds.size(); ++build) {
        if (const Measured* words = kept.Find("SilentWordCounting/" + std::to_string(build))) {
            table.Add(std::string("silent games: word counting alone, one thread, ") + builds[build]->Name + " build" +
                          (builds[build] == &ChosenWordCounters() ? " (chosen here)" : ""),
                      Fixed(Scaled(words->Time(), 1.0 / (1 << 20)), 2, "ns/word"), "", Verdict::NoTarget);
        }
    }
    for (const auto& [arg, threads] : {std::pair{"1", "one thread"}, std::pair{"0", "every processor"}}) {
        if (const Measured* turns = kept.Find(std::string("SilentGamesHostTurns/") + arg + "/iterations:4")) {
            const Spread longest = turns->Counter("longest_ms");
            table.Check(std::string("silent games: longest stretch between the host's chances, ") + threads,
                        Fixed(longest, 1, "ms"), "< 10 ms", longest.Most < 10);
        }
    }
    if (const Measured* pooled = kept.Find("PoolClass/30/1000000")) {
        const Spread ms = Scaled(pooled->Time(), 1e-6);
        table.Check("class: 30 codes of 10^6 games pooled, report and table, one thread", Fixed(ms, 0, "ms"),
                    "< 300 ms", ms.Median < 300);
    }
    if (const Measured* pooled = kept.Find("PoolClass/200/10000")) {
        table.Add("class: 200 codes of 10^4 games pooled, report and table, one thread",
                  Fixed(Scaled(pooled->Time(), 1e-6), 0, "ms"), "", Verdict::NoTarget);
    }
    if (const Measured* single = kept.Find("OneRoundAtATime")) {
        table.Add("shown games: one PlayRound at a time", Fixed(single->Time(), 2, "ns/game"), "", Verdict::NoTarget);
    }
    if (const Measured* pass = kept.Find("GameLoopPass/0")) {
        const Spread micros = Scaled(pass->Counter("per_pass"), 1e6);
        table.Check("one pass of the game loop, fastest, headless", Fixed(micros, 2, "us"),
                    "< 2 ms (DELAY 100 within 2 %)", micros.Median < 2000);
    }
    if (const Measured* look = kept.Find("LookForTheScreenReader")) {
        const Spread micros = Scaled(look->Time(), 1e-3);
        table.Check("page: one look for the screen reader (SCOPE STAT 4), native", Fixed(micros, 1, "us"),
                    "< 250 us (0.1 % of the 250 ms between looks)", micros.Median < 250);
    }
    if (const Measured* render = kept.Find("RenderNineDotFrame")) {
        const Spread micros = Scaled(render->Time(), 1e-3);
        table.Check("renderer: full 720 x 400 frame", Fixed(micros, 0, "us"), "< 1 ms", micros.Median < 1e3);
    }
    if (const Measured* unchanged = kept.Find("UnchangedFrame")) {
        const Spread bytes = unchanged->Counter("bytes");
        table.Check("terminal: unchanged frame",
                    Fixed(bytes.Most, 0, "bytes, ") + Fixed(Scaled(unchanged->Time(), 1e-3), 1, "us"), "0 bytes",
                    bytes.Most == 0);
    }
    const std::array<const char*, 2> gameFrameNames = {"terminal: one game's frame, SMOOTH",
                                                       "terminal: one game's frames, SCOPE STAT 4"};
    for (std::size_t variant = 0; variant < gameFrameNames.size(); ++variant) {
        const Measured* frames = kept.Find("GameFrames/" + std::to_string(variant) + "/iterations:1");
        if (frames == nullptr) continue;
        const Spread bytes = frames->Counter("bytes_per_game");
        table.Check(gameFrameNames[variant],
                    Fixed(bytes.Most, 0, "bytes, ") + Fixed(frames->Counter("us_per_frame"), 1, "us/frame"),
                    "< 1536 bytes over 1000 games", bytes.Most < 1536);
    }
    // The window's drawing at every emulated frame, 70.09 a second, as a share of one core.
    const std::array<const char*, 2> windowFrameNames = {"window: drawing, STAT 4 running free (1067 x 800)",
                                                         "window: drawing, SCOPE STAT 4 (1067 x 800)"};
    for (std::size_t variant = 0; variant < windowFrameNames.size(); ++variant) {
        const Measured* frames = kept.Find("WindowFrames/" + std::to_string(variant) + "/iterations:1");
        if (frames == nullptr) continue;
        const Spread micros = frames->Counter("us_per_frame");
        const Spread share = Scaled(micros, 1e-6 * 1e9 / static_cast<double>(DisplayTiming::FrameNanos) * 100);
        table.Check(windowFrameNames[variant],
                    Fixed(micros, 0, "us/frame") + " = " + Fixed(share, 2, "% of a core") + ", " +
                        Fixed(frames->Counter("window_share").Median * 100, 0, "% of the window a frame"),
                    variant == 0 ? "<= 15 % of a core" : "<= 8 % of a core", share.Median <= (variant == 0 ? 15 : 8));
    }
    if (const Measured* whole = kept.Find("WindowWholePicture")) {
        table.Add("window: whole picture scaled anew (1067 x 800)", Fixed(Scaled(whole->Time(), 1e-3), 0, "us"), "",
                  Verdict::NoTarget);
    }
    if (const Measured* repaint = kept.Find("FullRepaint")) {
        table.Add("terminal: full repaint",
                  Fixed(repaint->Counter("bytes").Most, 0, "bytes, ") + Fixed(Scaled(repaint->Time(), 1e-3), 1, "us"),
                  "", Verdict::NoTarget);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string figuresPath;
    std::vector<char*> arguments;
    bool repetitionsGiven = false;
    for (int i = 0; i < argc; ++i) {
        repetitionsGiven = repetitionsGiven || std::strncmp(argv[i], RepetitionsFlag, std::strlen(RepetitionsFlag)) == 0;
        constexpr const char* Flag = "--figures=";
        if (i > 0 && std::strncmp(argv[i], Flag, std::strlen(Flag)) == 0) {
            figuresPath = argv[i] + std::strlen(Flag);
        } else {
            arguments.push_back(argv[i]);
        }
    }
    std::string repetitions = DefaultRepetitions;
    if (!repetitionsGiven) arguments.push_back(repetitions.data());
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
