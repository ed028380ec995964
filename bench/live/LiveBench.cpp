// The figures that need the real clock: the real binary run headless, in a pseudo-terminal and in a
// window on a virtual X server, measured from outside through /proc, its output and its picture.
// Usage: wolkenhainer_live_bench BINARY [--reference=PROGRAM] [--figures=PATH] [--only=headless|terminal|window]
// Every figure is the median of repeated runs or slices with the least and largest value beside it.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/Figures.h"
#include "bench/live/Process.h"
#include "bench/live/PtyRun.h"
#include "bench/live/WindowRun.h"
#include "platform/Adapter.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr double FrameSeconds = static_cast<double>(DisplayTiming::FrameNanos) / 1e9;
constexpr double WaitingSeconds = 5;
constexpr int LatencyKeys = 30;
constexpr double LatencyLimit = FrameSeconds + 0.001;
const std::string LatencyTarget = "<= 15.3 ms (a frame + 1 ms)";

constexpr int StartUpRuns = 20;
constexpr int WholeRuns = 3;  // of PRECALC 2147483647, for the program and for the reference each
constexpr int ShareSlices = 5;

std::string Millis(double span, int decimals = 1) { return Fixed(span * 1e3, decimals, "ms"); }
std::string Millis(const Spread& spans, int decimals = 1) { return Fixed(Scaled(spans, 1e3), decimals, "ms"); }
std::string Percent(double share) { return Fixed(share * 100, 2, "%"); }
std::string Percent(const Spread& shares) { return Fixed(Scaled(shares, 100), 2, "%"); }

// The share of one core the process uses while `pass` lets `span` go by, measured in slices of equal
// length: the median slice and the spread of them.
template <typename Pass>
Spread CoreShare(pid_t pid, double span, Pass pass) {
    std::vector<double> shares;
    const auto slice = std::chrono::duration_cast<SteadyTime::duration>(std::chrono::duration<double>(span / ShareSlices));
    for (int count = 0; count < ShareSlices; ++count) {
        const double before = CpuSeconds(pid);
        const SteadyTime start = SteadyNow();
        pass(start + slice);
        const double used = CpuSeconds(pid) - before;
        shares.push_back(used / SecondsBetween(start, SteadyNow()));
    }
    return SpreadOf(shares);
}

// The seconds a command takes from its start to its end; none when it fails.
std::optional<double> TimedRun(const std::vector<std::string>& command) {
    const SteadyTime start = SteadyNow();
    const int code = RunCommand(command);
    if (code != 0) return std::nullopt;
    return SecondsBetween(start, SteadyNow());
}

class LiveBench {
public:
    LiveBench(std::string binary, std::string reference, FigureTable& table)
        : Binary(std::move(binary)), Reference(std::move(reference)), Table(table) {}

    void SilentGames();
    void VersionStartUp();
    void TerminalStartAndTitle();
    void TerminalKeys();
    void TerminalPause();
    void TerminalPacedRates();
    void TerminalMemory();
    void Window();

private:
    void WaitingShare(const std::string& figure, const Spread& share, double limit) {
        Table.Check(figure, Percent(share), "< " + Fixed(limit * 100, 0, "%") + " of a core", share.Median < limit);
    }
    void RateWithin(const std::string& figure, double measured, double expected) {
        const double off = measured / expected - 1;
        Table.Check(figure, Fixed(measured, 3, "games/s") + " (" + Fixed(off * 100, 2, "%") + ")",
                    Fixed(expected, 3, "") + " within 2 %", off > -0.02 && off < 0.02);
    }
    // A key pressed just after a frame began shows in the next one, a whole frame later; drawing and
    // sending that frame may take another millisecond.
    void Latencies(const std::string& figure, const std::vector<double>& latencies, std::size_t expected) {
        const Spread spread = SpreadOf(latencies);
        Table.Check(figure,
                    "max " + Millis(spread.Most) + ", median " + Millis(spread) + " (" +
                        std::to_string(latencies.size()) + " of " + std::to_string(expected) + " keys)",
                    LatencyTarget, latencies.size() == expected && spread.Most <= LatencyLimit);
    }
    void Latency(const std::string& figure, std::optional<double> latency) {
        Table.Check(figure, latency ? Millis(*latency) : "no change seen", LatencyTarget,
                    latency && *latency <= LatencyLimit);
    }
    // The latencies of keys at random moments in a WAIT-mode window, each playing one game.
    std::vector<double> WindowKeyLatencies(WindowRun& run);
    // Games per second from the game numbers the terminal showed while `span` passed.
    double ShownGameRate(PtyRun& run, double span, Spread* coreShare);

    std::string Binary;
    std::string Reference;
    FigureTable& Table;
    std::mt19937 Random{1};
};

void LiveBench::SilentGames() {
    // A first run of 10^8 games tells whether the whole runs fit the time this benchmark allows itself.
    const std::vector<std::string> command = {Binary, "--headless", "--seed=1", "--keys=+10 x +10 Esc", "PRECALC"};
    const auto program = [&](const char* precalc) {
        std::vector<std::string> words = command;
        words.push_back(precalc);
        return TimedRun(words);
    };
    const std::optional<double> sample = program("100000000");
    if (!sample) {
        Table.Check("PRECALC 2147483647, real binary, headless", "the run failed", "< 15 s", false);
        return;
    }
    const double estimate = *sample * 21.47483647;
    if (estimate > 20) {
        Table.Check("PRECALC 2147483647, real binary (from 10^8 games)", Fixed(estimate, 1, "s"), "< 15 s",
                    estimate < 15);
        return;
    }
    // The program and the reference by turns, so that both see the same load on a shared machine. The
    // reference plays the silent games of the run, 2147483646 of them, from the same seed.
    std::vector<double> programRuns;
    std::vector<double> referenceRuns;
    bool failed = false;
    for (int run = 0; run < WholeRuns; ++run) {
        if (!Reference.empty()) {
            const std::optional<double> reference = TimedRun({Reference, "1", "2147483646"});
            failed = failed || !reference;
            if (reference) referenceRuns.push_back(*reference);
        }
        const std::optional<double> whole = program("2147483647");
        failed = failed || !whole;
        if (whole) programRuns.push_back(*whole);
    }
    const Spread real = SpreadOf(programRuns);
    Table.Check("PRECALC 2147483647, real binary, headless",
                failed ? "a run failed" : Fixed(real, 2, "s") + ", " + std::to_string(real.Runs) + " runs", "< 15 s",
                !failed && real.Median < 15);
    if (Reference.empty()) return;
    const Spread reference = SpreadOf(referenceRuns);
    Table.Add("PRECALC 2147483647, branch-free reference program",
              Fixed(reference, 2, "s") + ", " + std::to_string(reference.Runs) + " runs", "", Verdict::NoTarget);
    const double ratio = reference.Median > 0 ? real.Median / reference.Median : 0;
    Table.Check("PRECALC 2147483647, real binary / reference (medians)", Fixed(ratio, 2, "x"), "<= 1.3 x",
                !failed && ratio > 0 && ratio <= 1.3);
}

void LiveBench::VersionStartUp() {
    std::vector<double> spans;
    for (int run = 0; run < StartUpRuns; ++run) {
        if (const std::optional<double> span = TimedRun({Binary, "--version"})) spans.push_back(*span);
    }
    const Spread spread = SpreadOf(spans);
    Table.Check("wolkenhainer --version, start to end",
                Millis(spread, 2) + ", " + std::to_string(spans.size()) + " runs", "<= 4 ms",
                spans.size() == StartUpRuns && spread.Median <= 0.004);
}

void LiveBench::TerminalStartAndTitle() {
    std::vector<double> startUps;
    for (int attempt = 0; attempt < StartUpRuns; ++attempt) {
        PtyRun run(Binary, {});
        if (!run.Started()) break;
        run.PumpUntilQuiet(milliseconds(300), seconds(5));
        // The title is the screen the start-up settles on; it is there from its first frame.
        const std::uint64_t title = run.ScreenHash();
        if (run.Row(0).find_first_not_of(' ') == std::string::npos) continue;
        for (const ScreenChange& change : run.Changes()) {
            if (change.Hash != title) continue;
            startUps.push_back(SecondsBetween(run.StartedAt(), change.At));
            break;
        }
        if (attempt < StartUpRuns - 1) continue;

        // The last run stays at the title, waiting for a key.
        const Spread share = CoreShare(run.ProcessId(), WaitingSeconds, [&](SteadyTime until) { run.PumpUntil(until); });
        WaitingShare("terminal: processor at the title", share, 0.02);
        const SteadyTime typed = run.Type("x");
        const std::optional<SteadyTime> shown = run.PumpUntilChangeAfter(typed, seconds(1));
        Latency("terminal: key at the title to the main screen",
                shown ? std::optional<double>(SecondsBetween(typed, *shown)) : std::nullopt);
    }
    const Spread startUp = SpreadOf(startUps);
    Table.Check("terminal: start-up to the title",
                Millis(startUp) + ", " + std::to_string(startUps.size()) + " runs", "<= 15 ms",
                startUps.size() == StartUpRuns && startUp.Median <= 0.015);
}

void LiveBench::TerminalKeys() {
    PtyRun run(Binary, {"WAIT"});
    if (!run.Started()) return;
    run.PumpUntilQuiet(milliseconds(300), seconds(5));
    run.Type("x");
    run.PumpUntilQuiet(milliseconds(300), seconds(5));
    // Keys at random moments against the display's frames; each plays one game.
    std::vector<double> latencies;
    std::uniform_int_distribution<int> pause(40, 140);
    const std::optional<long> firstGame = run.ShownGame();
    for (int key = 0; key < LatencyKeys; ++key) {
        run.PumpFor(milliseconds(pause(Random)));
        const SteadyTime typed = run.Type("x");
        const std::optional<SteadyTime> shown = run.PumpUntilChangeAfter(typed, seconds(1));
        if (shown) latencies.push_back(SecondsBetween(typed, *shown));
    }
    run.PumpUntilQuiet(milliseconds(200), seconds(2));
    const std::optional<long> lastGame = run.ShownGame();
    const bool oneGameEach = firstGame && lastGame && *lastGame - *firstGame == LatencyKeys;
    Latencies(std::string("terminal: key to screen, WAIT") + (oneGameEach ? "" : " (games miscounted)"), latencies,
              LatencyKeys);
    const Spread share = CoreShare(run.ProcessId(), WaitingSeconds, [&](SteadyTime until) { run.PumpUntil(until); });
    WaitingShare("terminal: processor in a WAIT-mode wait", share, 0.02);
}

void LiveBench::TerminalPause() {
    PtyRun run(Binary, {});
    if (!run.Started()) return;
    run.PumpUntilQuiet(milliseconds(300), seconds(5));
    run.Type("x");
    run.PumpFor(milliseconds(500));
    run.Type(" ");
    run.PumpUntilQuiet(milliseconds(200), seconds(2));
    const std::optional<long> before = run.ShownGame();
    const Spread share = CoreShare(run.ProcessId(), WaitingSeconds, [&](SteadyTime until) { run.PumpUntil(until); });
    const bool paused = before && run.ShownGame() == before;
    WaitingShare(std::string("terminal: processor in a Space pause") + (paused ? "" : " (did not pause)"), share, 0.02);
}

double LiveBench::ShownGameRate(PtyRun& run, double span, Spread* coreShare) {
    struct Shown {
        SteadyTime At;
        long Game;
    };
    std::vector<Shown> shown;
    run.OnChange = [&](SteadyTime at) {
        const std::optional<long> game = run.ShownGame();
        if (game && (shown.empty() || shown.back().Game != *game)) shown.push_back({at, *game});
    };
    *coreShare = CoreShare(run.ProcessId(), span, [&](SteadyTime until) { run.PumpUntil(until); });
    run.OnChange = nullptr;
    if (shown.size() < 2) return 0;
    // The slope of a least-squares line through all the games seen: each is seen at the first frame
    // that shows it, so a single game may be seen up to a frame late.
    double meanTime = 0;
    double meanGame = 0;
    for (const Shown& s : shown) {
        meanTime += SecondsBetween(shown.front().At, s.At);
        meanGame += static_cast<double>(s.Game - shown.front().Game);
    }
    meanTime /= static_cast<double>(shown.size());
    meanGame /= static_cast<double>(shown.size());
    double covariance = 0;
    double variance = 0;
    for (const Shown& s : shown) {
        const double time = SecondsBetween(shown.front().At, s.At) - meanTime;
        covariance += time * (static_cast<double>(s.Game - shown.front().Game) - meanGame);
        variance += time * time;
    }
    return variance > 0 ? covariance / variance : 0;
}

void LiveBench::TerminalPacedRates() {
    {
        PtyRun run(Binary, {"SCOPE"});
        if (!run.Started()) return;
        run.PumpUntilQuiet(milliseconds(300), seconds(5));
        run.Type("x");
        run.PumpFor(seconds(1));
        Spread share;
        const double rate = ShownGameRate(run, WaitingSeconds, &share);
        WaitingShare("terminal: processor with SCOPE at its pace", share, 0.10);
        RateWithin("terminal: SCOPE games per second", rate, 0.5 / FrameSeconds);
    }
    {
        PtyRun run(Binary, {"DELAY", "100"});
        if (!run.Started()) return;
        run.PumpUntilQuiet(milliseconds(300), seconds(5));
        run.Type("x");
        run.PumpFor(seconds(1));
        Spread share;
        const double rate = ShownGameRate(run, WaitingSeconds, &share);
        RateWithin("terminal: DELAY 100 games per second", rate, 10);
        Table.Add("terminal: processor with DELAY 100", Percent(share), "", Verdict::NoTarget);
    }
}

void LiveBench::TerminalMemory() {
    // The fastest games, with the bar diagram, for half a minute: about two million games.
    PtyRun run(Binary, {"STAT", "4"});
    if (!run.Started()) return;
    run.PumpUntilQuiet(milliseconds(300), seconds(5));
    const long atTitle = ResidentKiB(run.ProcessId());
    run.Type("x");
    std::vector<long> samples;
    for (int second = 1; second <= 30; ++second) {
        run.PumpFor(seconds(1));
        samples.push_back(ResidentKiB(run.ProcessId()));
    }
    const long largest = *std::max_element(samples.begin(), samples.end());
    const long growth = samples.back() - samples[1];
    Table.Check("terminal: resident memory", Fixed(static_cast<double>(largest) / 1024, 1, "MiB") + " (title " +
                    Fixed(static_cast<double>(atTitle) / 1024, 1, "MiB") + ")",
                "< 30 MiB", largest > 0 && largest < 30 * 1024);
    Table.Check("terminal: resident memory over 30 s of games",
                (growth >= 0 ? "+" : "") + std::to_string(growth) + " KiB from second 2 to 30", "flat (< 256 KiB)",
                largest > 0 && growth < 256);
}

std::vector<double> LiveBench::WindowKeyLatencies(WindowRun& run) {
    run.Press("x");
    std::this_thread::sleep_for(milliseconds(500));
    std::vector<double> latencies;
    std::uniform_int_distribution<int> pause(40, 140);
    for (int key = 0; key < LatencyKeys; ++key) {
        std::this_thread::sleep_for(milliseconds(pause(Random)));
        if (const std::optional<double> shown = run.KeyToPicture("x", seconds(1))) latencies.push_back(*shown);
    }
    return latencies;
}

void LiveBench::Window() {
    VirtualDisplay display;
    if (!display.Started()) {
        Table.Add("window: Xvfb did not start", "-", "", Verdict::Missed);
        return;
    }
    const auto lingerFor = [](SteadyTime until) { std::this_thread::sleep_until(until); };
    {
        WindowRun run(Binary, {}, display.Name);
        if (!run.Started()) {
            Table.Add("window: no window appeared", "-", "", Verdict::Missed);
            return;
        }
        WaitingShare("window: processor at the title", CoreShare(run.ProcessId(), WaitingSeconds, lingerFor), 0.02);
        Latency("window: key at the title to the main screen", run.KeyToPicture("x", seconds(1)));
    }
    {
        WindowRun run(Binary, {"WAIT"}, display.Name);
        if (!run.Started()) return;
        Latencies("window: key to picture, WAIT", WindowKeyLatencies(run), LatencyKeys);
        std::this_thread::sleep_for(milliseconds(200));
        WaitingShare("window: processor in a WAIT-mode wait",
                     CoreShare(run.ProcessId(), WaitingSeconds, lingerFor), 0.02);
    }
    {
        WindowRun run(Binary, {}, display.Name);
        if (!run.Started()) return;
        run.Press("x");
        std::this_thread::sleep_for(milliseconds(500));
        run.Press("space");
        std::this_thread::sleep_for(milliseconds(300));
        WaitingShare("window: processor in a Space pause",
                     CoreShare(run.ProcessId(), WaitingSeconds, lingerFor), 0.02);
    }
    {
        WindowRun run(Binary, {"SCOPE"}, display.Name);
        if (!run.Started()) return;
        run.Press("x");
        std::this_thread::sleep_for(seconds(1));
        const double serverBefore = CpuSeconds(display.ProcessId());
        const Spread share = CoreShare(run.ProcessId(), WaitingSeconds, lingerFor);
        const double server = (CpuSeconds(display.ProcessId()) - serverBefore) / WaitingSeconds;
        WaitingShare("window: processor with SCOPE at its pace", share, 0.10);
        Table.Add("window: the X server meanwhile (SCOPE)", Percent(server), "", Verdict::NoTarget);
        Table.Add("window: resident memory (SCOPE)",
                  Fixed(static_cast<double>(ResidentKiB(run.ProcessId())) / 1024, 1, "MiB"), "", Verdict::NoTarget);
    }
    {
        // For comparison: SDL's own software renderer, drawing into a plain X image, instead of the
        // OpenGL renderer that Mesa runs on the processor here.
        WindowRun run(Binary, {"SCOPE"}, display.Name, {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0"});
        if (!run.Started()) return;
        run.Press("x");
        std::this_thread::sleep_for(seconds(1));
        Table.Add("window: SCOPE with SDL's software renderer",
                  Percent(CoreShare(run.ProcessId(), WaitingSeconds, lingerFor)), "", Verdict::NoTarget);
    }
    {
        // And a window that shows the picture dot for dot, 720 x 400, which needs no scaling at all.
        VirtualDisplay small("800x600");
        if (!small.Started()) return;
        WindowRun run(Binary, {"--square-pixels", "SCOPE"}, small.Name,
                      {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0"});
        if (!run.Started()) return;
        run.Press("x");
        std::this_thread::sleep_for(seconds(1));
        Table.Add("window: SCOPE at 720 x 400, SDL's software renderer",
                  Percent(CoreShare(run.ProcessId(), WaitingSeconds, lingerFor)), "", Verdict::NoTarget);
    }
    {
        VirtualDisplay small("800x600");
        if (!small.Started()) return;
        WindowRun run(Binary, {"--square-pixels", "WAIT"}, small.Name,
                      {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0"});
        if (!run.Started()) return;
        const std::vector<double> latencies = WindowKeyLatencies(run);
        const Spread spread = SpreadOf(latencies);
        Table.Add("window: key to picture at 720 x 400, SDL's software renderer",
                  "max " + Millis(spread.Most) + ", median " + Millis(spread), "", Verdict::NoTarget);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string binary;
    std::string reference;
    std::string figuresPath;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word.rfind("--figures=", 0) == 0) {
            figuresPath = word.substr(10);
        } else if (word.rfind("--reference=", 0) == 0) {
            reference = word.substr(12);
        } else if (word.rfind("--only=", 0) == 0) {
            only = word.substr(7);
        } else {
            binary = word;
        }
    }
    if (binary.empty() || !(only.empty() || only == "headless" || only == "terminal" || only == "window")) {
        std::fputs("usage: wolkenhainer_live_bench BINARY [--reference=PROGRAM] [--figures=PATH]"
                   " [--only=headless|terminal|window]\n",
                   stderr);
        return 2;
    }
    FigureTable table;
    LiveBench bench(binary, reference, table);
    std::puts("Running the real binary with the real clock (about four minutes) ...");
    std::fflush(stdout);
    if (only.empty() || only == "headless") {
        bench.VersionStartUp();
        bench.SilentGames();
    }
    if (only.empty() || only == "terminal") {
        bench.TerminalStartAndTitle();
        bench.TerminalKeys();
        bench.TerminalPause();
        bench.TerminalPacedRates();
        bench.TerminalMemory();
    }
    if (only.empty() || only == "window") bench.Window();
    table.Print("The real binary with the real clock:");
    if (!figuresPath.empty() && !table.AppendTo(figuresPath)) {
        std::fprintf(stderr, "wolkenhainer_live_bench: cannot write %s\n", figuresPath.c_str());
        return 1;
    }
    return 0;
}
