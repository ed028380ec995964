// The window front end's work per frame on the path without a graphics processor: the change check,
// the changed cells drawn, and their rectangles scaled into a surface of the window's size (what SDL
// then hands to the display server is the X server's work, measured live).

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <memory>

#include "bench/BenchHost.h"
#include "frontend/render/Render.h"
#include "frontend/window/PictureScaler.h"
#include "game/Program.h"
#include "game/State.h"
#include "screen/MainScreen.h"

namespace {

// The window's size on a 1280 x 1024 desktop: 800 lines, 4:3; the X server's usual 32-bit pixels.
constexpr int WindowWidth = 1067;
constexpr int WindowHeight = 800;

// The window host's frames in virtual time: at every emulated frame the inputs are gathered and
// compared, and what changed is drawn and scaled, as the window host does it.
class WindowFrameHost : public LoopHost {
public:
    WindowFrameHost() { GatherDisplayInputs(Blank, 0, *Shown); }
    ~WindowFrameHost() override { SDL_FreeSurface(Surface); }
    WindowFrameHost(const WindowFrameHost&) = delete;
    WindowFrameHost& operator=(const WindowFrameHost&) = delete;

    std::int64_t Frames = 0;
    std::int64_t ChangedFrames = 0;
    std::int64_t WindowDots = 0;  // scaled and handed on
    double SecondsSpent = 0;

    Nanos NextDue() override { return std::min(NextFrame, LoopHost::NextDue()); }
    void Service(Machine& machine) override {
        LoopHost::Service(machine);
        if (Clock < NextFrame) return;
        const auto start = std::chrono::steady_clock::now();
        const std::int64_t frameNumber = FrameNumberAt(Clock);
        GatherDisplayInputs(machine.Vga, frameNumber, *Gathered);
        FindChanges(*Shown, *Gathered, Changes);
        if (Changes.Any()) {
            RenderChanges(machine.Vga, frameNumber, Changes, Picture, Drawn);
            if (!Scaler.Fits(Surface, Picture)) Scaler.ScaleWhole(Surface, Picture);
            for (int i = 0; i < Drawn.Count; ++i) {
                const SDL_Rect covered = Scaler.Scale(Surface, Picture, Drawn.Rects[static_cast<std::size_t>(i)]);
                WindowDots += static_cast<std::int64_t>(covered.w) * covered.h;
            }
            ++ChangedFrames;
        }
        std::swap(Shown, Gathered);
        SecondsSpent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++Frames;
        NextFrame = Clock + DisplayTiming::FrameNanos;
    }
    void Restart() {
        Frames = 0;
        ChangedFrames = 0;
        WindowDots = 0;
        SecondsSpent = 0;
    }

private:
    Adapter Blank;
    SDL_Surface* Surface = SDL_CreateRGBSurfaceWithFormat(0, WindowWidth, WindowHeight, 32, SDL_PIXELFORMAT_RGB888);
    PictureScaler Scaler{ViewShape{}};
    Frame Picture;
    std::unique_ptr<DisplayInputs> Shown = std::make_unique<DisplayInputs>();
    std::unique_ptr<DisplayInputs> Gathered = std::make_unique<DisplayInputs>();
    FrameChanges Changes;
    DrawnArea Drawn;
    Nanos NextFrame = 0;
};

// Ten seconds of virtual time from the main screen after one second: STAT 4 running free (argument 0;
// a key check lets 1 ms pass, so a frame shows 14 passes), SCOPE with STAT 4 at its pace (argument 1).
void WindowFrames(benchmark::State& state) {
    WindowFrameHost host;
    Machine machine(host);
    InstalledMachine installed(machine);
    ResetProgramState();
    machine.Rng.Seed(5);
    Settings.StatMode = 4;
    Settings.ScopeOn = state.range(0) == 1 ? 1 : 0;
    BuildMainScreen();
    host.PlayFor(machine, 1'000'000'000);
    host.Restart();
    for (auto _ : state) host.PlayFor(machine, 10'000'000'000);
    const auto frames = static_cast<double>(host.Frames);
    state.counters["us_per_frame"] = host.SecondsSpent * 1e6 / frames;
    state.counters["changed_share"] = static_cast<double>(host.ChangedFrames) / frames;
    state.counters["window_share"] =
        static_cast<double>(host.WindowDots) / static_cast<double>(host.ChangedFrames > 0 ? host.ChangedFrames : 1) /
        (WindowWidth * WindowHeight);
}
BENCHMARK(WindowFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole picture scaled anew, as after a resize or an uncovered window.
void WindowWholePicture(benchmark::State& state) {
    BenchHost host;
    Machine machine(host);
    InstalledMachine installed(machine);
    ResetProgramState();
    Settings.StatMode = 4;
    BuildMainScreen();
    Frame picture;
    RenderFrame(machine.Vga, 0, picture);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WindowWidth, WindowHeight, 32, SDL_PIXELFORMAT_RGB888);
    PictureScaler scaler{ViewShape{}};
    for (auto _ : state) {
        scaler.ScaleWhole(surface, picture);
        benchmark::DoNotOptimize(surface->pixels);
    }
    SDL_FreeSurface(surface);
}
BENCHMARK(WindowWholePicture)->Unit(benchmark::kMicrosecond);

}  // namespace
