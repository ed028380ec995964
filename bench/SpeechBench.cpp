// The page's look at the screen for a screen reader: the cells read as shown, put into sentences, and
// the narrator's choice. The page looks four times a second.

#include <benchmark/benchmark.h>

#include "frontend/Launch.h"
#include "frontend/headless/HeadlessHost.h"
#include "frontend/web/Narrator.h"
#include "frontend/web/ScreenSpeech.h"

namespace {

// One look at the main screen with the trace and the bar diagram, as a run left it after a second of
// games: every redefined glyph of the canvas and the bars is matched again, as at every look.
void LookForTheScreenReader(benchmark::State& state) {
    LaunchOptions options;
    options.Seed = 1;
    options.ProgramWords = {"SCOPE", "STAT", "4"};
    HeadlessHost host(ParseKeyScript("x +1000 CtrlBreak"));
    Machine machine(host, {});
    RunProgramOn(machine, options);
    Narrator narrator;
    Nanos now = 0;
    std::size_t said = 0;
    for (auto _ : state) {
        now += Narrator::SummaryInterval;  // a summary every time: the sentences are all made
        said += narrator.Look(SpeakScreen(RowsSeen(machine.Vga)), ProgramState::Running, now).size();
    }
    benchmark::DoNotOptimize(said);
}
BENCHMARK(LookForTheScreenReader)->Unit(benchmark::kMicrosecond);

}  // namespace
