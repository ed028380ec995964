// The figures that need the real clock: the real binary run headless, in a pseudo-terminal and in a
// window on a virtual X server, measured from outside through /proc, its output and its picture.
// Usage: wolkenhainer_live_bench BINARY [--reference=PROGRAM] [--yardstick=PROGRAM] [--figures=PATH]
//        [--only=headless|terminal|window]
// Every figure is the median of repeated runs or slices with the least and largest value beside it.

#include <sched.h>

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

// Seconds one display frame lasts, the unit most time targets below are built from. Going by the
// target text of 15.3 ms for a frame plus 1 ms, it is about 14.3 ms.
constexpr double FrameSeconds = static_cast<double>(DisplayTiming::FrameNanos) / 1e9;
// Length of each processor-share measurement in seconds, used for running games as well as for
// waiting ones. CoreShare cuts it into ShareSlices parts, so 5 seconds give five slices of one
// second.
constexpr double WaitingSeconds = 5;
constexpr int LatencyKeys = 30;
constexpr int WindowLatencyKeys = 50;
// In seconds, as all latencies here are until they are printed. LatencyTarget spells the same
// limit out as fixed text, so the two have to be changed together.
constexpr double LatencyLimit = FrameSeconds + 0.001;
const std::string LatencyTarget = "<= 15.3 ms (a frame + 1 ms)";

constexpr int StartUpRuns = 20;
constexpr int WholeRuns = 3;  // of PRECALC 2147483647, for the program and for the reference each
constexpr int YardstickRuns = 5;  // of PRECALC 2147483647 and the yardstick, by turns
constexpr int ShareSlices = 5;

// Spans are kept in seconds and shares as fractions of one core; these helpers scale them only for
// the table. A span of 0.0143 prints as 14.3 ms and a share of 0.02 as 2.00 %. The checks compare
// the unscaled values.
std::string Millis(double span, int decimals = 1) { return Fixed(span * 1e3, decimals, "ms"); }
std::string Millis(const Spread& spans, int decimals = 1) { return Fixed(Scaled(spans, 1e3), decimals, "ms"); }
std::string Percent(double share) { return Fixed(share * 100, 2, "%"); }
std::string Percent(const Spread& shares) { return Fixed(Scaled(shares, 100), 2, "%"); }

// The share of one core the process uses while `pass` lets `span` go by, measured in slices of equal
// length: the median slice and the spread of them.
template <typename Pass>
Spread CoreShare(pid_t pid, double span, Pass pass) {
    std::vector<double> shares;
    // The cast is needed because a span counted in floating-point seconds does not convert
    // implicitly to the clock's whole ticks.
    const auto slice = std::chrono::duration_cast<SteadyTime::duration>(std::chrono::duration<double>(span / ShareSlices));
    for (int count = 0; count < ShareSlices; ++count) {
        // The processor time is read just outside the timed stretch. For a program in a
        // pseudo-terminal, `pass` has to keep reading its output: a plain sleep could let the
        // terminal's buffer fill and block the program, which would then look idle.
        const double before = CpuSeconds(pid);
        const SteadyTime start = SteadyNow();
        pass(start + slice);
        const double used = CpuSeconds(pid) - before;
        // Divided by the time that really went by, not by the nominal slice, because `pass` may
        // come back late. With 0.02 s used in a slice that took 1.01 s, the share is 0.0198.
        shares.push_back(used / SecondsBetween(start, SteadyNow()));
    }
    return SpreadOf(shares);
}

// The seconds a command takes from its start to its end; none when it fails.
std::optional<double> TimedRun(const std::vector<std::string>& command) {
    const SteadyTime start = SteadyNow();
    const int code = RunCommand(command);
    // A failed run gives no time at all, so that a program which stops early with an error cannot
    // enter the figures as a very fast one.
    if (code != 0) return std::nullopt;
    return SecondsBetween(start, SteadyNow());
}

// Runs the binary in one setting per method, measures it and enters each figure with its target in
// the shared table. The methods start their own processes and can run singly, but the terminal
// ones leave three results in members that Window() prints beside its own, so they have to come
// first for a comparison.
class LiveBench {
public:
    // The table is held by reference and must outlive this object. An empty reference path makes
    // SilentGames skip the comparison, while an empty yardstick path is handled by main, which
    // then does not call that method.
    LiveBench(std::string binary, std::string reference, std::string yardstick, FigureTable& table)
        : Binary(std::move(binary)), Reference(std::move(reference)), Yardstick(std::move(yardstick)), Table(table) {}

    void SilentGames();
    void SilentGamesAgainstTheYardstick();
    void VersionStartUp();
    void TerminalStartAndTitle();
    void TerminalKeys();
    void TerminalPause();
    void TerminalPacedRates();
    void TerminalMemory();
    void Window();

private:
    void WaitingShare(const std::string& figure, const Spread& share, double limit) {
        // The median decides, so one slice disturbed by other load does not miss the target. The
        // limit is a fraction and is printed without decimals: 0.02 becomes 2 %, while a limit
        // such as 0.015 would be shown rounded.
        Table.Check(figure, Percent(share), "< " + Fixed(limit * 100, 0, "%") + " of a core", share.Median < limit);
    }
    void RateWithin(const std::string& figure, double measured, double expected) {
        // The deviation is relative: 10.1 games per second where 10 are expected gives 0.01, or 1
        // %, and passes. A measured rate of 0, which ShownGameRate returns when it saw too few
        // games, gives -100 % and misses.
        const double off = measured / expected - 1;
        Table.Check(figure, Fixed(measured, 3, "games/s") + " (" + Fixed(off * 100, 2, "%") + ")",
                    Fixed(expected, 3, "") + " within 2 %", off > -0.02 && off < 0.02);
    }
    // A key pressed just after a frame began shows in the next one, a whole frame later; drawing and
    // sending that frame may take another millisecond.
    void Latencies(const std::string& figure, const std::vector<double>& latencies, std::size_t expected) {
        // Keys whose change was not seen in time are absent from the list, so the largest latency
        // alone would hide them. The check therefore also asks for the full count: 29 quick
        // answers to 30 keys miss the target.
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
    // The latencies of `keys` keys at random moments in a WAIT-mode window, each playing one game.
    std::vector<double> WindowKeyLatencies(WindowRun& run, int keys);
    // The window's processor share, its X server's, memory and threads while its games run, with the
    // terminal's in the same settings beside them; with extra `environment`, a comparison without targets.
    void WindowGames(const VirtualDisplay& display, const std::vector<std::string>& words, const std::string& name,
                     double limit, const std::vector<std::string>& environment = {});
    // Games per second from the game numbers the terminal showed while `span` passed.
    double ShownGameRate(PtyRun& run, double span, Spread* coreShare);

    std::string Binary;
    std::string Reference;
    std::string Yardstick;  // bitlimit, the silent games at the limit of the hardware (bench/Bench.sh builds it)
    FigureTable& Table;
    // The fixed seed makes the pauses between keys the same sequence in every run of the
    // benchmark. Terminal and window keys draw from this one generator, so the window's pauses
    // depend on whether the terminal part ran before.
    std::mt19937 Random{1};
    // The terminal's figures of this run, for the window's to stand beside.
    std::optional<Spread> TerminalTitleShare;
    std::optional<Spread> TerminalPauseShare;
    // Set by TerminalKeys() only if at least one key was seen to change the screen; Window()
    // leaves the terminal's part out of its figure while this is empty.
    std::optional<Spread> TerminalKeyLatencies;
};

// Times the silent games in two stages: a short sample, and then whole runs only if the sample
// promises that they end soon enough. A failed or slow sample is entered in the table by itself
// and ends the method before the reference has run.
void LiveBench::SilentGames() {
    // A first run of 10^8 games tells whether the whole runs fit the time this benchmark allows itself.
    const std::vector<std::string> command = {Binary, "--headless", "--seed=1", "--keys=+10 x +10 Esc", "PRECALC"};
    // Each call works on its own copy of the words, because the number of games is appended as the
    // last one and must not pile up from run to run.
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
    // The factor is 2147483647 / 10^8. A sample of 0.5 s gives an estimate of about 10.7 s, so the
    // whole runs follow; one of 1 s gives about 21.5 s, above the bound of 20. The fixed cost of
    // starting the process is scaled too, so the estimate leans high.
    const double estimate = *sample * 21.47483647;
    // The bound lies above the target of 15 s on purpose of measurement: with an estimate between
    // 15 and 20 s the whole runs still decide.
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
            // Once set, the flag stays set through the remaining turns. A failed run adds no time
            // to its list, so the medians come from the successful runs, but both checks below
            // miss.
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
    // Zero stands for a ratio that could not be formed and avoids dividing by an empty
    // measurement; the check asks for a ratio above zero, so it cannot pass as a very good one.
    const double ratio = reference.Median > 0 ? real.Median / reference.Median : 0;
    Table.Check("PRECALC 2147483647, real binary / reference (medians)", Fixed(ratio, 2, "x"), "<= 1.3 x",
                !failed && ratio > 0 && ratio <= 1.3);
}

// Compares medians of whole processes, once on one thread and once on all allowed processors. The
// plain times go into the table without a target, and only the ratio to the yardstick is checked.
void LiveBench::SilentGamesAgainstTheYardstick() {
    // The real binary on one thread and on every processor it may use, each by turns with the yardstick
    // on as many threads, all from seed 1: whole processes, start to end.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // The affinity mask counts the processors this process may run on, which can be fewer than the
    // machine has, for example under taskset. Child processes inherit the mask. If the call fails,
    // one processor is assumed.
    const int processors = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
    const std::vector<std::string> program = {Binary, "--headless", "--seed=1", "--keys=+10 x +10 Esc", "PRECALC",
                                              "2147483647"};
    for (const int threads : {1, processors}) {
        std::vector<std::string> ours = program;
        ours.push_back("--threads=" + std::to_string(threads));
        std::vector<double> programRuns;
        std::vector<double> yardstickRuns;
        bool failed = false;
        for (int run = 0; run < YardstickRuns; ++run) {
            const std::optional<double> mine = TimedRun(ours);
            const std::optional<double> limit =
                TimedRun({Yardstick, "run", threads == 1 ? "1" : std::to_string(threads), "1", "2147483647"});
            // Either side failing spoils the comparison for this thread count. The flag is
            // declared inside the loop, so a failure on one thread does not carry over to the run
            // on all processors.
            failed = failed || !mine || !limit;
            if (mine) programRuns.push_back(*mine);
            if (limit) yardstickRuns.push_back(*limit);
        }
        const std::string on = threads == 1 ? "one thread" : std::to_string(threads) + " threads";
        const Spread real = SpreadOf(programRuns);
        const Spread limit = SpreadOf(yardstickRuns);
        Table.Add("PRECALC 2147483647, real binary, " + on, Fixed(real, 3, "s") + ", " + std::to_string(real.Runs) + " runs",
                  "", Verdict::NoTarget);
        Table.Add("PRECALC 2147483647, yardstick bitlimit, " + on,
                  Fixed(limit, 3, "s") + ", " + std::to_string(limit.Runs) + " runs", "", Verdict::NoTarget);
        const double ratio = limit.Median > 0 ? real.Median / limit.Median : 0;
        // More slack is given to several threads than to one. With medians of 3 s and 2 s the
        // ratio is 1.5, which just passes on one thread, since the bound itself is allowed.
        const double target = threads == 1 ? 1.5 : 2.0;
        Table.Check("PRECALC 2147483647, real binary / yardstick, " + on, failed ? "a run failed" : Fixed(ratio, 2, "x"),
                    "<= " + Fixed(target, 1, "x"), !failed && ratio > 0 && ratio <= target);
    }
}

void LiveBench::VersionStartUp() {
    std::vector<double> spans;
    for (int run = 0; run < StartUpRuns; ++run) {
        // Failed runs are left out here and caught by the count below: all 20 must have succeeded,
        // and their median must be at most 0.004 s.
        if (const std::optional<double> span = TimedRun({Binary, "--version"})) spans.push_back(*span);
    }
    const Spread spread = SpreadOf(spans);
    Table.Check("wolkenhainer --version, start to end",
                Millis(spread, 2) + ", " + std::to_string(spans.size()) + " runs", "<= 4 ms",
                spans.size() == StartUpRuns && spread.Median <= 0.004);
}

// Starts the program afresh for every attempt and finds out afterwards when the title first stood
// complete. The last attempt's process is then used further, for the processor share at the title
// and for one key press.
void LiveBench::TerminalStartAndTitle() {
    std::vector<double> startUps;
    for (int attempt = 0; attempt < StartUpRuns; ++attempt) {
        PtyRun run(Binary, {});
        if (!run.Started()) break;
        // This wait does not lengthen the measured start-up, because the time is taken from the
        // recorded moment of the matching change and not from the end of the wait.
        run.PumpUntilQuiet(milliseconds(300), seconds(5));
        // The title is the screen the start-up settles on; it is there from its first frame.
        const std::uint64_t title = run.ScreenHash();
        // A blank top row means the title never appeared, so the attempt adds no time and the
        // count in the final check falls short. In the last attempt this also skips the share and
        // the key measurement.
        if (run.Row(0).find_first_not_of(' ') == std::string::npos) continue;
        // The changes are searched from the first on, and the first one with the settled screen's
        // hash counts. Screens that were only partly drawn have another hash and are passed over.
        for (const ScreenChange& change : run.Changes()) {
            if (change.Hash != title) continue;
            startUps.push_back(SecondsBetween(run.StartedAt(), change.At));
            break;
        }
        if (attempt < StartUpRuns - 1) continue;

        // The last run stays at the title, waiting for a key.
        const Spread share = CoreShare(run.ProcessId(), WaitingSeconds, [&](SteadyTime until) { run.PumpUntil(until); });
        WaitingShare("terminal: processor at the title", share, 0.02);
        // Kept for Window(), which prints it beside the window's share at the title.
        TerminalTitleShare = share;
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

// Measures the delay from key to screen in WAIT mode, then the processor share while the program
// waits for the next key. The first key only leaves the title, so it is not among the measured
// ones.
void LiveBench::TerminalKeys() {
    PtyRun run(Binary, {"WAIT"});
    if (!run.Started()) return;
    run.PumpUntilQuiet(milliseconds(300), seconds(5));
    run.Type("x");
    run.PumpUntilQuiet(milliseconds(300), seconds(5));
    // Keys at random moments against the display's frames; each plays one game.
    std::vector<double> latencies;
    // Milliseconds. The range is about seven frames wide, so the keys fall at varying points
    // within a frame, and its lower end leaves more than two frames for the previous game to show.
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
    // A cross-check that every key played exactly one game: from game 1, 30 keys must lead to game
    // 31. A mismatch, or a number that could not be read, is noted in the figure's name and leaves
    // the verdict to the latencies.
    const bool oneGameEach = firstGame && lastGame && *lastGame - *firstGame == LatencyKeys;
    Latencies(std::string("terminal: key to screen, WAIT") + (oneGameEach ? "" : " (games miscounted)"), latencies,
              LatencyKeys);
    if (!latencies.empty()) TerminalKeyLatencies = SpreadOf(latencies);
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
    // The pause is proved by the game number standing still over the whole measurement. `before`
    // is tested first because two empty optionals compare equal, and an unreadable number would
    // otherwise count as a pause.
    const bool paused = before && run.ShownGame() == before;
    WaitingShare(std::string("terminal: processor in a Space pause") + (paused ? "" : " (did not pause)"), share, 0.02);
    TerminalPauseShare = share;
}

// Collects the moments at which new game numbers appear, while CoreShare pumps the terminal, and
// fits a line through them. One pass thus yields both the rate and the processor share;
// `coreShare` is written unconditionally and must not be null.
double LiveBench::ShownGameRate(PtyRun& run, double span, Spread* coreShare) {
    struct Shown {
        SteadyTime At;
        long Game;
    };
    std::vector<Shown> shown;
    run.OnChange = [&](SteadyTime at) {
        const std::optional<long> game = run.ShownGame();
        // Only a number that differs from the last one adds a point, so other changes on the same
        // screen do not give a game extra weight.
        if (game && (shown.empty() || shown.back().Game != *game)) shown.push_back({at, *game});
    };
    *coreShare = CoreShare(run.ProcessId(), span, [&](SteadyTime until) { run.PumpUntil(until); });
    // The handler refers to the local list, so it has to be removed before this method returns and
    // the caller goes on using the run.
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
        // For games 0, 1 and 2 seen at 0, 0.1 and 0.2 s the means are 0.1 s and 1. The covariance
        // sums to 0.2 and the variance to 0.02, which gives 10 games per second. With no spread in
        // time there is no slope, and 0 is returned.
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
        // At this pace a game takes two frames, hence half a game per frame: about 35 games per
        // second with frames of some 14.3 ms.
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
        // A delay of 100 ms per game makes 10 games per second, independent of the display's frame
        // length.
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
    // The sample at index 1 is from second 2, so memory taken up as the games begin does not count
    // as growth. Comparing the last sample with it shows a steady leak, while the largest sample
    // serves the absolute limit.
    const long growth = samples.back() - samples[1];
    Table.Check("terminal: resident memory", Fixed(static_cast<double>(largest) / 1024, 1, "MiB") + " (title " +
                    Fixed(static_cast<double>(atTitle) / 1024, 1, "MiB") + ")",
                "< 30 MiB", largest > 0 && largest < 30 * 1024);
    // A plus sign is added by hand, as negative numbers bring their own. Memory that shrank
    // passes, since only growth of 256 KiB or more misses.
    Table.Check("terminal: resident memory over 30 s of games",
                (growth >= 0 ? "+" : "") + std::to_string(growth) + " KiB from second 2 to 30", "flat (< 256 KiB)",
                largest > 0 && growth < 256);
}

// Returns the latencies in seconds of those keys whose effect was seen within a second; the caller
// must compare the count with `keys`. The first press takes the program from the title to the main
// screen and is not measured.
std::vector<double> LiveBench::WindowKeyLatencies(WindowRun& run, int keys) {
    run.Press("x");
    std::this_thread::sleep_for(milliseconds(500));
    std::vector<double> latencies;
    std::uniform_int_distribution<int> pause(40, 140);
    for (int key = 0; key < keys; ++key) {
        std::this_thread::sleep_for(milliseconds(pause(Random)));
        if (const std::optional<double> shown = run.KeyToPicture("x", seconds(1))) latencies.push_back(*shown);
    }
    return latencies;
}

namespace {

// Says so in words when the terminal part was not run, as with --only=window, so that the missing
// figure is not taken for zero.
std::string Beside(const std::optional<Spread>& terminal) {
    return terminal ? " (terminal " + Percent(*terminal) + ")" : " (terminal not measured in this run)";
}

std::string Mebibytes(long kib) { return Fixed(static_cast<double>(kib) / 1024, 1, "MiB"); }

}  // namespace

// Measures the same words first in a terminal and then in a window, one after the other. A `limit`
// of 0 means the processor share has no target. A failed start of either ends the method without a
// row in the table.
void LiveBench::WindowGames(const VirtualDisplay& display, const std::vector<std::string>& words, const std::string& name,
                            double limit, const std::vector<std::string>& environment) {
    Spread terminalShare;
    long terminalKiB = -1;
    int terminalThreads = 0;
    {
        PtyRun run(Binary, words);
        if (!run.Started()) return;
        run.PumpUntilQuiet(milliseconds(300), seconds(5));
        run.Type("x");
        run.PumpFor(seconds(1));
        terminalShare = CoreShare(run.ProcessId(), WaitingSeconds, [&](SteadyTime until) { run.PumpUntil(until); });
        terminalKiB = ResidentKiB(run.ProcessId());
        terminalThreads = ThreadCount(run.ProcessId());
    }
    WindowRun run(Binary, words, display.Name, environment);
    if (!run.Started()) return;
    run.Press("x");
    std::this_thread::sleep_for(seconds(1));
    // The X server does part of the drawing in its own process, so its processor time is taken
    // over the same stretch as the program's. It is one average over the whole stretch, not a
    // median of slices.
    const double serverBefore = CpuSeconds(display.ProcessId());
    const SteadyTime start = SteadyNow();
    const Spread share = CoreShare(run.ProcessId(), WaitingSeconds, [](SteadyTime until) { std::this_thread::sleep_until(until); });
    const double server = (CpuSeconds(display.ProcessId()) - serverBefore) / SecondsBetween(start, SteadyNow());
    const std::string measured = Percent(share) + ", X server " + Percent(server) + " (terminal " + Percent(terminalShare) + ")";
    if (limit > 0) {
        Table.Check("window: processor, " + name, measured, "<= " + Fixed(limit * 100, 0, "%") + " of a core",
                    share.Median <= limit);
    } else {
        Table.Add("window: processor, " + name, measured, "", Verdict::NoTarget);
    }
    const long kib = ResidentKiB(run.ProcessId());
    const int threads = ThreadCount(run.ProcessId());
    const std::string memory = Mebibytes(kib) + ", " + std::to_string(threads) + " threads (terminal " +
                               Mebibytes(terminalKiB) + ", " + std::to_string(terminalThreads) + ")";
    // Whether memory and threads have a target depends on `environment`, not on `limit`: the
    // free-running games have no processor target but still must keep to 40 MiB and one thread.
    if (environment.empty()) {
        Table.Check("window: memory and threads, " + name, memory, "<= 40 MiB, 1 thread",
                    kib > 0 && kib <= 40 * 1024 && threads == 1);
    } else {
        Table.Add("window: memory and threads, " + name, memory, "", Verdict::NoTarget);
    }
}

// Runs the window figures on a private virtual display that lives as long as this method. Each
// block has its own run of the program, so the settings do not affect each other.
void LiveBench::Window() {
    VirtualDisplay display;
    if (!display.Started()) {
        Table.Add("window: Xvfb did not start", "-", "", Verdict::Missed);
        return;
    }
    // Sleeping is enough here, unlike in the terminal runs: the window sends its picture to the X
    // server, and this process has no output to drain.
    const auto lingerFor = [](SteadyTime until) { std::this_thread::sleep_until(until); };
    {
        WindowRun run(Binary, {}, display.Name);
        if (!run.Started()) {
            Table.Add("window: no window appeared", "-", "", Verdict::Missed);
            return;
        }
        const Spread share = CoreShare(run.ProcessId(), WaitingSeconds, lingerFor);
        Table.Check("window: processor at the title", Percent(share) + Beside(TerminalTitleShare), "<= 1 % of a core",
                    share.Median <= 0.01);
        Latency("window: key at the title to the main screen", run.KeyToPicture("x", seconds(1)));
    }
    {
        WindowRun run(Binary, {"WAIT"}, display.Name);
        if (!run.Started()) return;
        // A key waits at most for the next frame, which then takes the drawing and the X server's share.
        const std::vector<double> latencies = WindowKeyLatencies(run, WindowLatencyKeys);
        const Spread spread = SpreadOf(latencies);
        const std::string terminal =
            TerminalKeyLatencies ? " (terminal max " + Millis(TerminalKeyLatencies->Most) + ", median " +
                                       Millis(*TerminalKeyLatencies) + ")"
                                 : "";
        // The limit is one frame plus 2 ms, a millisecond more than in the terminal. As there,
        // every key must have been seen, and the slowest one decides.
        Table.Check("window: key to picture, WAIT",
                    "max " + Millis(spread.Most) + ", median " + Millis(spread) + " (" + std::to_string(latencies.size()) +
                        " of " + std::to_string(WindowLatencyKeys) + " keys)" + terminal,
                    "<= 16.3 ms (a frame + 2 ms)",
                    latencies.size() == static_cast<std::size_t>(WindowLatencyKeys) && spread.Most <= FrameSeconds + 0.002);
        // Lets the last key's game finish, so that the share covers waiting only.
        std::this_thread::sleep_for(milliseconds(200));
        WaitingShare("window: processor in a WAIT-mode wait",
                     CoreShare(run.ProcessId(), WaitingSeconds, lingerFor), 0.02);
    }
    {
        WindowRun run(Binary, {}, display.Name);
        if (!run.Started()) return;
        run.Press("x");
        std::this_thread::sleep_for(milliseconds(500));
        // The window run takes X key names, hence "space" where the terminal is sent the character
        // itself.
        run.Press("space");
        std::this_thread::sleep_for(milliseconds(300));
        const Spread share = CoreShare(run.ProcessId(), WaitingSeconds, lingerFor);
        Table.Check("window: processor in a Space pause", Percent(share) + Beside(TerminalPauseShare),
                    "<= 1 % of a core", share.Median <= 0.01);
    }
    WindowGames(display, {"SCOPE", "STAT", "4"}, "SCOPE STAT 4", 0.08);
    // Running free the program works all the time; what drawing takes of that is measured in process
    // (window: drawing, STAT 4 running free).
    WindowGames(display, {"STAT", "4"}, "STAT 4 running free", 0);
    // The renderer path, forced where Mesa rasterises OpenGL on the processor: for comparison.
    WindowGames(display, {"SCOPE", "STAT", "4"}, "SCOPE STAT 4, SDL_RENDER_DRIVER=opengl (llvmpipe)", 0,
                {"SDL_RENDER_DRIVER=opengl"});
}

}  // namespace

int main(int argc, char** argv) {
    std::string binary;
    std::string reference;
    std::string yardstick;
    std::string figuresPath;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // rfind with position 0 tests whether the word starts with the option, and the number
        // given to substr is the option's length: 10 for "--figures=". A renamed option needs both
        // changed.
        if (word.rfind("--figures=", 0) == 0) {
            figuresPath = word.substr(10);
        } else if (word.rfind("--reference=", 0) == 0) {
            reference = word.substr(12);
        } else if (word.rfind("--yardstick=", 0) == 0) {
            yardstick = word.substr(12);
        } else if (word.rfind("--only=", 0) == 0) {
            only = word.substr(7);
        } else {
            // Any other word is taken as the binary's path, and the last such word wins.
            binary = word;
        }
    }
    if (binary.empty() || !(only.empty() || only == "headless" || only == "terminal" || only == "window")) {
        std::fputs("usage: wolkenhainer_live_bench BINARY [--reference=PROGRAM] [--yardstick=PROGRAM] [--figures=PATH]"
                   " [--only=headless|terminal|window]\n",
                   stderr);
        return 2;
    }
    FigureTable table;
    LiveBench bench(binary, reference, yardstick, table);
    std::puts("Running the real binary with the real clock (about four minutes) ...");
    // Without the flush the notice could stay in the buffer until the end when the output goes to
    // a pipe or a file.
    std::fflush(stdout);
    if (only.empty() || only == "headless") {
        bench.VersionStartUp();
        bench.SilentGames();
        if (!yardstick.empty()) bench.SilentGamesAgainstTheYardstick();
    }
    // Has to stand before the window part, which prints the terminal's figures beside its own.
    if (only.empty() || only == "terminal") {
        bench.TerminalStartAndTitle();
        bench.TerminalKeys();
        bench.TerminalPause();
        bench.TerminalPacedRates();
        bench.TerminalMemory();
    }
    if (only.empty() || only == "window") bench.Window();
    table.Print("The real binary with the real clock:");
    // A missed target shows in the table but does not change the exit code: 1 means that the
    // figures could not be written, 2 a wrong command line.
    if (!figuresPath.empty() && !table.AppendTo(figuresPath)) {
        std::fprintf(stderr, "wolkenhainer_live_bench: cannot write %s\n", figuresPath.c_str());
        return 1;
    }
    return 0;
}
