#include "frontend/web/WebHost.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "frontend/web/BrowserTurn.h"
#include "platform/Machine.h"

namespace {

constexpr double NanosPerMilli = 1'000'000.0;

// The cursor's and the characters' blink phases change only at whole multiples of this many frames.
constexpr std::int64_t BlinkStepFrames = CursorBlinkFrames / 2;
static_assert(CharacterBlinkFrames % BlinkStepFrames == 0);

// The first frame start at or after `frameStart` at which a blink phase may change. A fixed moment, so
// that a wait that wakes a little after it is served then, not moved on to the step after.
Nanos BlinkStepFrom(Nanos frameStart) {
    const std::int64_t frame = (frameStart + DisplayTiming::FrameNanos - 1) / DisplayTiming::FrameNanos;
    return (frame + BlinkStepFrames - 1) / BlinkStepFrames * BlinkStepFrames * DisplayTiming::FrameNanos;
}

}  // namespace

// Puts the rectangles `rects` (x, y, width, height each) of a picture of RGBA dots, which lies in the
// program's memory at `rgba`, into the page's canvas, which takes the picture's size. `micros` is what
// the frame has cost so far, for the page's figures.
EM_JS(void, WebShowFrame, (const std::uint8_t* rgba, int width, int height, const int* rects, int count, double micros), {
    Module.showFrame(HEAPU8, rgba, width, height, HEAP32.subarray(rects >> 2, (rects >> 2) + count * 4), micros);
});

WebHost::WebHost() : SwitchedOnMillis(emscripten_get_now()) { PendingKeys.reserve(32); }

Nanos WebHost::Now() { return static_cast<Nanos>((emscripten_get_now() - SwitchedOnMillis) * NanosPerMilli); }

void WebHost::Yield(double millis) {
    WebWait(millis);
    LastYield = Now();
    if (millis >= 0) LastTimerYield = LastYield;
}

void WebHost::Sleep(Nanos until) {
    const Nanos now = Now();
    if (now >= until) return;
    if (!PendingKeys.empty() || BreakPressed) return;
    // Whole milliseconds, rounded up: waking a little late costs nothing, waking early a spin.
    const double millis = until == NeverDue ? INFINITY : std::ceil(static_cast<double>(until - now) / NanosPerMilli);
    Yield(millis);
}

bool WebHost::WaitsForKey() const { return Idle || (Served != nullptr && Served->AwaitingKey); }

Nanos WebHost::NextDue() {
    if (!PendingKeys.empty() || BreakPressed) return Now();
    if (Served == nullptr || !Settled) return NextFrame;
    // The picture stood at the last look, and since then the program has made no call but the key check
    // it waits in: until a key comes only a blink phase can change what it shows.
    const bool untouched = Served->CallSerial <= LookedAtSerial + 1;
    return WaitsForKey() && untouched ? BlinkStepFrom(NextFrame) : NextFrame;
}

void WebHost::Service(Machine& machine) {
    Served = &machine;
    const bool input = !PendingKeys.empty() || BreakPressed;
    DeliverInput(machine);
    const Nanos now = Now();
    if (now >= NextFrame) {
        UpdatePicture(machine.Vga, now);
        LookedAtSerial = machine.CallSerial;
        NextFrame = DisplayTiming::NextFrameStart(now);
    }
    if (input) Settled = false;  // the program is about to answer the input
    // A program that has not waited for a while (long silent games, served at every frame) still lets
    // the page draw and take input, every LongestRun at the latest.
    if (now - LastYield >= LongestRun) {
        // Mostly the quick way back; every LongestTimerless through a timer, which the browser queues
        // behind its other tasks (its own timers, a debugger's requests) that a message would overtake.
        Yield(now - LastTimerYield >= LongestTimerless ? 0 : -1);
        if (!PendingKeys.empty() || BreakPressed) Settled = false;
        DeliverInput(machine);
    }
}

void WebHost::EmptyKeyCheck(Machine& machine, bool idle) {
    // A program polling for a key with nothing else to do waits for the next look at the picture or the
    // next input.
    if (!idle) return;
    Idle = true;
    machine.WaitForKeyUntil(NextDue());
    Idle = false;
}

void WebHost::Press(const KeyResult& key) {
    if (key.What == KeyAction::Key) PendingKeys.push_back(key.Key);
    if (key.What == KeyAction::Break) BreakPressed = true;
}

void WebHost::DeliverInput(Machine& machine) {
    // Typed into a full type-ahead buffer, a key is lost, as on the real machine.
    for (const KeyEntry& key : PendingKeys) machine.Keys.Push(key);
    PendingKeys.clear();
    if (BreakPressed) {
        machine.Keys.PressBreak();
        BreakPressed = false;
    }
}

void WebHost::UpdatePicture(const Adapter& adapter, Nanos now) {
    const double started = emscripten_get_now();
    const std::int64_t frameNumber = FrameNumberAt(now);
    GatherDisplayInputs(adapter, frameNumber, *Gathered);
    Settled = HaveFrame && *Gathered == *Shown;
    if (Settled) return;
    if (HaveFrame) {
        FindChanges(*Shown, *Gathered, Changes);
    } else {
        Changes = FrameChanges::Everything();
    }
    std::swap(Shown, Gathered);
    HaveFrame = true;
    if (!Changes.Any()) return;  // inputs that differ in what no cell shows (a hidden cursor's place)
    RenderChanges(adapter, frameNumber, Changes, CurrentFrame, Drawn);
    // The canvas takes four bytes a dot: only the rectangles drawn are converted and handed over.
    const std::size_t rgbaPitch = static_cast<std::size_t>(CurrentFrame.Width) * 4;
    for (int i = 0; i < Drawn.Count; ++i) {
        const DotRect& rect = Drawn.Rects[static_cast<std::size_t>(i)];
        for (int y = rect.Y; y < rect.Y + rect.Height; ++y) {
            const std::uint8_t* in = &CurrentFrame.Pixels[static_cast<std::size_t>(y * CurrentFrame.Pitch() + rect.X * 3)];
            std::uint8_t* out = &Rgba[static_cast<std::size_t>(y) * rgbaPitch + static_cast<std::size_t>(rect.X) * 4];
            for (int x = 0; x < rect.Width; ++x, in += 3, out += 4) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
        }
        const std::size_t at = static_cast<std::size_t>(i) * 4;
        RectList[at] = rect.X;
        RectList[at + 1] = rect.Y;
        RectList[at + 2] = rect.Width;
        RectList[at + 3] = rect.Height;
    }
    WebShowFrame(Rgba.data(), CurrentFrame.Width, CurrentFrame.Height, RectList.data(), Drawn.Count,
                 (emscripten_get_now() - started) * 1000.0);
}
