// The terminal front end's work per frame: reading the page from the adapter and sending the changes.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchHost.h"
#include "frontend/terminal/ScreenWriter.h"
#include "frontend/terminal/TerminalPage.h"
#include "game/Program.h"
#include "game/State.h"
#include "screen/MainScreen.h"

namespace {

// The main screen with the trace canvas and the bar diagram, as the program builds it.
struct MainScreenMachine {
    BenchHost Host;
    Machine Pc{Host};
    InstalledMachine Installed{Pc};

    MainScreenMachine() {
        ResetProgramState();
        Settings.ScopeOn = 1;
        Settings.StatMode = 4;
        BuildMainScreen();
    }
};

// A frame while the program waits: nothing changed, nothing is sent.
void UnchangedFrame(benchmark::State& state) {
    MainScreenMachine m;
    TerminalPageReader reader(ColourMode::TrueColour);
    ScreenWriter writer(ColourMode::TrueColour);
    TerminalPage page;
    std::string bytes;
    reader.Read(m.Pc.Vga, page);
    writer.AppendFrame(page, bytes);
    for (auto _ : state) {
        bytes.clear();
        reader.Read(m.Pc.Vga, page);
        writer.AppendFrame(page, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(UnchangedFrame);

// A frame in which every glyph of the canvas (31 x 5 cells of font block 1) has changed, as when the
// trace moves on: each is matched again and sent.
void CanvasFrame(benchmark::State& state) {
    MainScreenMachine m;
    TerminalPageReader reader(ColourMode::TrueColour);
    ScreenWriter writer(ColourMode::TrueColour);
    TerminalPage page;
    std::string bytes;
    bool high = false;
    for (auto _ : state) {
        // A dot in every glyph, moving between the top and the bottom quarter of the cell.
        high = !high;
        for (std::size_t code = 0; code < 31 * 5; ++code) {
            std::uint8_t* glyph = &m.Pc.Vga.Planes[2][Adapter::FontBlockOffset(1) + code * 32];
            glyph[2] = high ? 0x10 : 0x00;
            glyph[13] = high ? 0x00 : 0x10;
        }
        bytes.clear();
        reader.Read(m.Pc.Vga, page);
        writer.AppendFrame(page, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(CanvasFrame);

}  // namespace
