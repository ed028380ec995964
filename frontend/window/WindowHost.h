#pragma once
// The window host: real time, keys from SDL, and the emulated display in a resizable window,
// drawn anew at the emulated retrace whenever the picture has changed.

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "frontend/Launch.h"
#include "frontend/render/Render.h"
#include "frontend/window/Viewport.h"
#include "platform/Host.h"

class WindowHost : public Host {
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

    // After the window was closed and the program has not ended this long, the host ends it itself
    // (a program that neither reads keys nor writes text would not notice the Ctrl-Break).
    static constexpr Nanos CloseGrace = 1'000'000'000;

    SDL_Window* TheWindow() const { return Window; }
    // Where the picture stands in the window's drawable area, in output dots.
    Viewport PictureViewport() const;

private:
    WindowHost(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* picture, ViewShape shape);

    // Returns true for input the machine is waiting for.
    bool HandleEvent(const SDL_Event& event);
    void DeliverInput(Machine& machine);
    void UpdatePicture(const Adapter& adapter, Nanos now);
    void Present();
    void SaveScreenshot(const Adapter& adapter, Nanos now);
    void ToggleFullscreen();

    SDL_Window* Window = nullptr;
    SDL_Renderer* Renderer = nullptr;
    SDL_Texture* Picture = nullptr;  // the emulated frame, one texel per dot
    SDL_Texture* Scaled = nullptr;   // that frame at whole-number multiples, smoothed down to the viewport
    int ScaledWidth = 0;
    int ScaledHeight = 0;
    ViewShape Shape;
    std::chrono::steady_clock::time_point SwitchedOn;

    Frame CurrentFrame;
    std::unique_ptr<DisplayInputs> Shown = std::make_unique<DisplayInputs>();
    std::unique_ptr<DisplayInputs> Gathered = std::make_unique<DisplayInputs>();
    bool HaveFrame = false;
    bool NeedsPresent = true;
    Nanos NextFrame = 0;

    std::vector<KeyEntry> PendingKeys;
    std::uint16_t LastKeyModifiers = 0;
    bool BreakPressed = false;
    bool ScreenshotWanted = false;
    bool Closed = false;
    Nanos ClosedAt = 0;
};
