// The terminal front end's work per frame: reading the page from the adapter and sending the changes.

#include <benchmark/benchmark.h>

#include <chrono>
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

// The terminal front end's frames, in virtual time: a frame at every emulated frame, as the terminal
// host shows them, of the page read from the adapter and sent as the changes since the previous frame.
class TerminalFrameHost : public LoopHost {
public:
    TerminalPageReader Reader{ColourMode::TrueColour};
    ScreenWriter Writer{ColourMode::TrueColour};
    TerminalPage Page;
    std::string Bytes;
    std::int64_t Frames = 0;
    std::int64_t BytesSent = 0;
    double SecondsSpent = 0;  // reading pages and working out frames

    Nanos NextDue() override { return std::min(NextFrame, LoopHost::NextDue()); }
    void Service(Machine& machine) override {
        LoopHost::Service(machine);
        if (Clock < NextFrame) return;
        const auto start = std::chrono::steady_clock::now();
        Bytes.clear();
        Reader.Read(machine.Vga, Page);
        Writer.AppendFrame(Page, Bytes);
        SecondsSpent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++Frames;
        BytesSent += static_cast<std::int64_t>(Bytes.size());
        NextFrame = Clock + DisplayTiming::FrameNanos;
    }
    void Restart() {
        Frames = 0;
        BytesSent = 0;
        SecondsSpent = 0;
    }

private:
    Nanos NextFrame = 0;
};

// The frames of 1000 games, each shown: SMOOTH gives every game a frame of its own (argument 0),
// SCOPE with the bar diagram two (argument 1). Counted from the main screen after 100 games.
void GameFrames(benchmark::State& state) {
    TerminalFrameHost host;
    Machine machine(host);
    InstalledMachine installed(machine);
    ResetProgramState();
    machine.Rng.Seed(1);
    if (state.range(0) == 0) {
        Settings.SmoothOn = 1;
    } else {
        Settings.ScopeOn = 1;
        Settings.StatMode = 4;
    }
    BuildMainScreen();
    const Nanos gameNanos = DisplayTiming::FrameNanos * (state.range(0) == 0 ? 1 : 2);
    host.PlayFor(machine, 100 * gameNanos);
    host.Restart();
    std::int64_t games = 0;
    for (auto _ : state) games += host.PlayFor(machine, 1000 * gameNanos);
    state.counters["games"] = static_cast<double>(games);
    state.counters["bytes_per_game"] = static_cast<double>(host.BytesSent) / static_cast<double>(games);
    state.counters["frames_per_game"] = static_cast<double>(host.Frames) / static_cast<double>(games);
    state.counters["us_per_frame"] = host.SecondsSpent * 1e6 / static_cast<double>(host.Frames);
}
BENCHMARK(GameFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole page sent anew, as after a resize or a return from the shell: SCOPE and the bar diagram
// after 100 games.
void FullRepaint(benchmark::State& state) {
    LoopHost host;
    Machine machine(host);
    InstalledMachine installed(machine);
    ResetProgramState();
    machine.Rng.Seed(1);
    Settings.ScopeOn = 1;
    Settings.StatMode = 4;
    BuildMainScreen();
    host.PlayFor(machine, 200 * DisplayTiming::FrameNanos);
    TerminalPageReader reader(ColourMode::TrueColour);
    ScreenWriter writer(ColourMode::TrueColour);
    TerminalPage page;
    std::string bytes;
    for (auto _ : state) {
        bytes.clear();
        writer.Forget();
        reader.Read(machine.Vga, page);
        writer.AppendFrame(page, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
