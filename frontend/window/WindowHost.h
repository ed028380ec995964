#pragma once
// The window host: real time, keys from SDL, and the emulated display in a resizable window. At the
// start of every emulated frame the cells whose look changed are drawn, and only they reach the window.

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "frontend/Launch.h"
#include "frontend/render/Render.h"
#include "frontend/window/Viewport.h"
#include "frontend/window/WindowPicture.h"
#include "frontend/shared/RecordingHost.h"

class WindowHost : public RecordingHost {
public:
    // Opens the window; nothing, with the reason in `error`, when no display can be opened.
    static std::unique_ptr<WindowHost> Open(const LaunchOptions& options, std::string& error);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    Nanos Now() override;
    void Sleep(Nanos until) override;
    Nanos NextDue() override;
    void Service(Machine& machine) override;
    void EmptyKeyCheck(Machine& machine, bool idle) override;

    // Closes the window; the host must not be served afterwards.
    void Close();

    // In the window's title from now on (standard error has it after the run).
    void ShowRecordProblem(const std::string& message) override;

    // After the window was closed and the program has not ended this long, the host ends it itself
    // (a program that neither reads keys nor writes text would not notice the Ctrl-Break).
    static constexpr Nanos CloseGrace = 1'000'000'000;

    SDL_Window* TheWindow() const { return Window; }
    // Where the picture stands in the window's drawable area, in output dots.
    Viewport PictureViewport() const;
    // What the window shows, read back dot for dot; false before the first frame.
    bool ReadShownPicture(Frame& shown) const;

    // The window's title while it says where a screenshot went.
    static constexpr Nanos TitleNoticeNanos = 2'000'000'000;

private:
    WindowHost(SDL_Window* window, std::unique_ptr<WindowPicture> picture, ViewShape shape);

    // Returns true for input the machine is waiting for.
    bool HandleEvent(const SDL_Event& event);
    // Hands the keys and Ctrl-Break that came to the machine; true when there were any.
    bool DeliverInput(Machine& machine);
    // At a frame's start: what changed drawn and staged, and what is staged (also ahead, in Sleep) shown.
    void UpdatePicture(const Adapter& adapter, Nanos now);
    // Draws what changed since the frame last drawn into CurrentFrame, for the frame numbered so, and
    // stages its rectangles in the window's picture.
    void StageChanges(const Adapter& adapter, std::int64_t frameNumber);
    void SaveScreenshot(const Adapter& adapter, Nanos now);
    void ToggleFullscreen();

    SDL_Window* Window = nullptr;
    std::unique_ptr<WindowPicture> Picture;
    ViewShape Shape;
    std::chrono::steady_clock::time_point SwitchedOn;

    Frame CurrentFrame;       // drawn from Shown, and staged or shown in the window
    std::unique_ptr<DisplayInputs> Shown = std::make_unique<DisplayInputs>();
    std::unique_ptr<DisplayInputs> Gathered = std::make_unique<DisplayInputs>();
    FrameChanges Changes;
    DrawnArea Drawn;
    bool HaveFrame = false;
    bool NeedsWhole = true;  // the window's size or contents were lost: the whole picture anew
    Nanos NextFrame = 0;
    bool FrameHeldBack = false;  // the due frame waits for the program to see input just handed over
    const Machine* Served = nullptr;   // the machine this host was last served by
    std::uint64_t LookedAtSerial = 0;  // the machine's call serial when the picture was last looked at
    int WindowedWidth = 0;   // the window's size before it went fullscreen
    int WindowedHeight = 0;
    Nanos TitleBackAt = -1;  // when the title returns to its lasting one; -1 when it shows it
    std::string LastingTitle;  // the program's name, and a problem of the record's files once there is one

    std::vector<KeyEntry> PendingKeys;
    std::uint16_t LastKeyModifiers = 0;
    bool BreakPressed = false;
    bool ScreenshotWanted = false;
    bool Closed = false;
    Nanos ClosedAt = 0;
};
