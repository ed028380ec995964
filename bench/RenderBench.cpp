// The renderer against its budget of well under a millisecond a frame, and the change check that lets
// a front end skip frames that show nothing new.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchHost.h"
#include "frontend/render/Render.h"

namespace {

// A machine after its mode set (standard glyphs, default palette) with every cell of the page in use.
struct BusyScreen {
    BenchHost Host;
    std::unique_ptr<Machine> Pc = std::make_unique<Machine>(Host);

    BusyScreen() {
        for (int cell = 0; cell < Adapter::Columns * Adapter::Rows; ++cell) {
            const auto offset = static_cast<std::size_t>(cell) * 2;
            Pc->Vga.Planes[0][offset] = static_cast<std::uint8_t>(cell * 37 + 11);
            Pc->Vga.Planes[1][offset] = static_cast<std::uint8_t>((cell * 13) & 0x7F);
        }
    }
};

void RenderNineDotFrame(benchmark::State& state) {
    BusyScreen screen;
    Frame frame;
    std::int64_t frameNumber = 0;
    for (auto _ : state) {
        RenderFrame(screen.Pc->Vga, frameNumber++, frame);
        benchmark::DoNotOptimize(frame.Pixels.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RenderNineDotFrame)->Unit(benchmark::kMicrosecond);

void RenderEightDotPannedFrame(benchmark::State& state) {
    BusyScreen screen;
    screen.Pc->Vga.Seq.ClockingMode = 0x01;
    screen.Pc->Vga.Attribute.HorizontalPanning = 3;
    Frame frame;
    std::int64_t frameNumber = 0;
    for (auto _ : state) {
        RenderFrame(screen.Pc->Vga, frameNumber++, frame);
        benchmark::DoNotOptimize(frame.Pixels.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RenderEightDotPannedFrame)->Unit(benchmark::kMicrosecond);

void GatherAndCompareDisplayInputs(benchmark::State& state) {
    BusyScreen screen;
    auto shown = std::make_unique<DisplayInputs>();
    auto gathered = std::make_unique<DisplayInputs>();
    GatherDisplayInputs(screen.Pc->Vga, 0, *shown);
    std::int64_t frameNumber = 0;
    for (auto _ : state) {
        GatherDisplayInputs(screen.Pc->Vga, frameNumber++, *gathered);
        benchmark::DoNotOptimize(*gathered == *shown);
    }
}
BENCHMARK(GatherAndCompareDisplayInputs)->Unit(benchmark::kMicrosecond);

}  // namespace
