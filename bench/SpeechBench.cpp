// The page's look at the screen for a screen reader: the cells read as shown, put into sentences, and
// the narrator's choice. The page looks four times a second.

#include <benchmark/benchmark.h>

#include <memory>

#include "frontend/Launch.h"
#include "frontend/headless/HeadlessHost.h"
#include "frontend/web/Narrator.h"
#include "frontend/web/ScreenSpeech.h"
#include "frontend/web/TextView.h"
#include "vga/Trace.h"

namespace {

// The main screen with the trace and the bar diagram, as a run left it after a second of games.
const Machine& RunWithTheTraceAndBars() {
    static const std::unique_ptr<Machine> machine = [] {
        LaunchOptions options;
        options.Seed = 1;
        options.ProgramWords = {"SCOPE", "STAT", "4"};
        static HeadlessHost host(ParseKeyScript("x +1000 CtrlBreak"));
        auto run = std::make_unique<Machine>(host, MachineKind{});
        RunProgramOn(*run, options);
        return run;
    }();
    return *machine;
}

// One look for the screen reader: every redefined glyph of the canvas and the bars is matched again, as
// at every look, and the narrator's sentences are made.
void LookForTheScreenReader(benchmark::State& state) {
    const Machine& machine = RunWithTheTraceAndBars();
    Narrator narrator;
    const ProgramModes modes{.ScopeOn = true, .StatMode = 4};
    Nanos now = 0;
    std::size_t said = 0;
    for (auto _ : state) {
        now += SummaryInterval(SummaryPace::Normal);  // a summary every time: the sentences are all made
        said += narrator.Look(SpeakScreen(RowsSeen(machine.Vga)), modes, ProgramState::Running, true, CourseOf(TraceHistory), now).size();
    }
    benchmark::DoNotOptimize(said);
}
BENCHMARK(LookForTheScreenReader)->Unit(benchmark::kMicrosecond);

// Ctrl+Shift+V: the whole screen read out, the trace's course included.
void ReadTheScreenOut(benchmark::State& state) {
    const Machine& machine = RunWithTheTraceAndBars();
    const ProgramModes modes{.ScopeOn = true, .StatMode = 4};
    std::size_t said = 0;
    for (auto _ : state) said += ReadOut(SpeakScreen(RowsSeen(machine.Vga)), modes, ProgramState::Running, CourseOf(TraceHistory)).size();
    benchmark::DoNotOptimize(said);
}
BENCHMARK(ReadTheScreenOut)->Unit(benchmark::kMicrosecond);

// The text view's content made anew, as every few seconds while the games run.
void MakeTheTextView(benchmark::State& state) {
    const Machine& machine = RunWithTheTraceAndBars();
    const ProgramModes modes{.ScopeOn = true, .StatMode = 4};
    std::size_t made = 0;
    for (auto _ : state) made += TextViewOf(SpeakScreen(RowsSeen(machine.Vga)), modes, ProgramState::Running, CourseOf(TraceHistory)).size();
    benchmark::DoNotOptimize(made);
}
BENCHMARK(MakeTheTextView)->Unit(benchmark::kMicrosecond);

}  // namespace
