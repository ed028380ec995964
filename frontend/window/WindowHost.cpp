#include "frontend/window/WindowHost.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <thread>

#include "frontend/render/Screenshot.h"
#include "frontend/window/DrawingPath.h"
#include "frontend/window/KeyMap.h"
#include "frontend/window/RendererPicture.h"
#include "frontend/window/ScreenshotFolder.h"
#include "frontend/window/SurfacePicture.h"
#include "platform/Machine.h"

namespace {

constexpr int PictureWidth = Frame::MaxWidth;
constexpr int PictureHeight = Frame::TextHeight;
constexpr Nanos NanosPerMilli = 1'000'000;

// The first window: twice the text screen's 400 lines where the desktop has room, else less.
void InitialWindowSize(ViewShape shape, int& width, int& height) {
    SDL_Rect usable{0, 0, 1280, 960};
    SDL_GetDisplayUsableBounds(0, &usable);
    height = PictureHeight;
    for (const int candidate : {800, 600}) {
        const int candidateWidth = shape.SquarePixels ? candidate * PictureWidth / PictureHeight : (candidate * 8 + 3) / 6;
        if (candidate + 64 <= usable.h && candidateWidth <= usable.w) {
            height = candidate;
            break;
        }
    }
    width = shape.SquarePixels ? height * PictureWidth / PictureHeight : (height * 8 + 3) / 6;  // 4:3, rounded
}

// A file in `folder` for a screenshot that names no file yet: wolkenhainer-YYYYMMDD-HHMMSS.png, numbered on.
std::filesystem::path FreeScreenshotPath(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path path = folder / (std::string("wolkenhainer-") + stamp + ".png");
    std::error_code error;
    for (int n = 2; std::filesystem::exists(path, error); ++n)
        path = folder / (std::string("wolkenhainer-") + stamp + "-" + std::to_string(n) + ".png");
    return path;
}

bool NonEmpty(const char* value) { return value != nullptr && *value != '\0'; }

constexpr const char* Title = "Wolkenhainer";

// The drawing path chosen from the environment, or the other one where the chosen one cannot draw
// into this window (a video driver without window surfaces of its own, a renderer that fails).
std::unique_ptr<WindowPicture> OpenPicture(SDL_Window* window, ViewShape shape, DrawingPath path) {
    std::unique_ptr<WindowPicture> picture;
    if (path == DrawingPath::Renderer) picture = RendererPicture::Open(window, shape);
    if (picture == nullptr) {
        // Else SDL would draw the window's own surface through an OpenGL renderer again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        picture = SurfacePicture::Open(window, shape);
    }
    if (picture == nullptr && path == DrawingPath::Surface) picture = RendererPicture::Open(window, shape);
    return picture;
}

}  // namespace

std::unique_ptr<WindowHost> WindowHost::Open(const LaunchOptions& options, std::string& error) {
    // SDL_VIDEODRIVER names a driver on purpose (tests use the dummy one); otherwise only a display
    // server will do, not SDL's drivers that show nothing.
    const bool driverChosen = NonEmpty(std::getenv("SDL_VIDEODRIVER"));
    if (!driverChosen && !NonEmpty(std::getenv("DISPLAY")) && !NonEmpty(std::getenv("WAYLAND_DISPLAY"))) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY names a display server";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        error = "SDL found no display server, only its " + driver + " driver";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const ViewShape shape{options.SquarePixels, options.IntegerScaling};
    int width = 0;
    int height = 0;
    InitialWindowSize(shape, width, height);
    const char* renderDriver = std::getenv("SDL_RENDER_DRIVER");
    const char* display = std::getenv("DISPLAY");
    const DrawingPath path = ChooseDrawingPath(renderDriver != nullptr ? renderDriver : "",
                                               display != nullptr ? display : "", RenderNodeDrivers());
    SDL_Window* window = SDL_CreateWindow(Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    std::unique_ptr<WindowPicture> picture = window != nullptr ? OpenPicture(window, shape, path) : nullptr;
    if (picture == nullptr) {
        error = SDL_GetError();
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 320, 240);
    SDL_StartTextInput();
    return std::unique_ptr<WindowHost>(new WindowHost(window, std::move(picture), shape));
}

WindowHost::WindowHost(SDL_Window* window, std::unique_ptr<WindowPicture> picture, ViewShape shape)
    : Window(window), Picture(std::move(picture)), Shape(shape), SwitchedOn(std::chrono::steady_clock::now()) {
    PendingKeys.reserve(32);
}

WindowHost::~WindowHost() { Close(); }

void WindowHost::Close() {
    if (Window == nullptr) return;
    Picture.reset();
    SDL_DestroyWindow(Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Window = nullptr;
}

Nanos WindowHost::Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - SwitchedOn).count();
}

void WindowHost::Sleep(Nanos until) {
    // The program waits until the next frame at least, so the picture cannot change before it: what
    // the program changed is drawn and scaled ahead now, and the frame then only checks that nothing
    // changed since and hands it over, so that a key's answer reaches the screen as the frame starts.
    // Where the program made no call since the last look but this one (a key check), it wrote nothing.
    if (until >= NextFrame && Served != nullptr && HaveFrame && !NeedsWhole && !Closed && !FrameHeldBack &&
        Served->CallSerial > LookedAtSerial + 1) {
        StageChanges(Served->Vga, FrameNumberAt(NextFrame));
        LookedAtSerial = Served->CallSerial;
    }
    for (;;) {
        const Nanos now = Now();
        if (now >= until) return;
        SDL_Event event;
        int got = 0;
        if (until == NeverDue) {
            got = SDL_WaitEvent(&event);
        } else if (until - now < NanosPerMilli) {
            // SDL waits in whole milliseconds: the rest of one is slept exactly, so that a frame is
            // taken neither up to a millisecond late nor after a spin. Input meanwhile waits in the queue.
            std::this_thread::sleep_for(std::chrono::nanoseconds(until - now));
            continue;
        } else {
            const Nanos millis = std::min<Nanos>((until - now) / NanosPerMilli, 1000);
            got = SDL_WaitEventTimeout(&event, static_cast<int>(millis));
        }
        if (got != 0 && HandleEvent(event)) return;
    }
}

Nanos WindowHost::NextDue() {
    if (!PendingKeys.empty() || BreakPressed || ScreenshotWanted) return Now();
    if (FrameHeldBack) return Now() + 1;  // due at the program's next call, after it has seen the input
    return NextFrame;
}

void WindowHost::Service(Machine& machine) {
    Served = &machine;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
    const bool delivered = DeliverInput(machine);
    const Nanos now = Now();
    if (now >= NextFrame) {
        // Input handed over just as the frame fell due: the program gets its turn at it first, and the
        // frame is taken at the program's next call, so that the key shows in this frame, not the next.
        if (delivered && !FrameHeldBack) {
            FrameHeldBack = true;
        } else {
            FrameHeldBack = false;
            UpdatePicture(machine.Vga, now);
            LookedAtSerial = machine.CallSerial;
            NextFrame = DisplayTiming::NextFrameStart(now);
        }
    }
    if (ScreenshotWanted) {
        ScreenshotWanted = false;
        SaveScreenshot(machine.Vga, now);
    }
    if (TitleBackAt >= 0 && now >= TitleBackAt) {
        SDL_SetWindowTitle(Window, LastingTitle.empty() ? Title : LastingTitle.c_str());
        TitleBackAt = -1;
    }
    if (NeedsWhole && HaveFrame && !Closed) {
        NeedsWhole = false;
        Picture->ShowWhole(CurrentFrame);
    }
    if (Closed && now - ClosedAt >= CloseGrace) throw ProgramExit{255};
}

void WindowHost::EmptyKeyCheck(Machine& machine, bool idle) {
    // A program polling for a key with nothing else to do waits for the next frame or the next input.
    if (idle) machine.WaitForKeyUntil(NextDue());
}

Viewport WindowHost::PictureViewport() const {
    int outputWidth = 0;
    int outputHeight = 0;
    Picture->OutputSize(outputWidth, outputHeight);
    return FitPicture(CurrentFrame.Width, CurrentFrame.Height, outputWidth, outputHeight, Shape);
}

bool WindowHost::ReadShownPicture(Frame& shown) const { return HaveFrame && Picture->ReadBack(shown); }

bool WindowHost::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Closing the window is Ctrl-Break; the window goes at once, the program ends as it notices.
            if (!Closed) {
                Closed = true;
                ClosedAt = Now();
                BreakPressed = true;
                SDL_HideWindow(Window);
            }
            return true;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: {
                    SDL_Event quit{};
                    quit.type = SDL_QUIT;
                    return HandleEvent(quit);
                }
                // A new size, or contents the display server did not keep: the whole picture anew.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: NeedsWhole = true; return false;
                default: return false;
            }
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            NeedsWhole = true;
            return false;
        case SDL_KEYDOWN: {
            LastKeyModifiers = event.key.keysym.mod;
            const KeyResult result = TranslateKeyDown(event.key.keysym.scancode, event.key.keysym.sym, event.key.keysym.mod);
            switch (result.What) {
                case KeyAction::None: return false;
                case KeyAction::Key: PendingKeys.push_back(result.Key); return true;
                case KeyAction::Break: BreakPressed = true; return true;
                case KeyAction::Screenshot: ScreenshotWanted = ScreenshotWanted || event.key.repeat == 0; return false;
                case KeyAction::ToggleFullscreen:
                    if (event.key.repeat == 0) ToggleFullscreen();
                    return false;
            }
            return false;
        }
        case SDL_TEXTINPUT: {
            if (KeyPressOwnsItsText(LastKeyModifiers)) return false;
            const std::vector<std::uint8_t> codes = TextToCp437(event.text.text);
            for (const std::uint8_t code : codes) PendingKeys.push_back({code, 0});
            return !codes.empty();
        }
        default: return false;
    }
}

bool WindowHost::DeliverInput(Machine& machine) {
    const bool any = !PendingKeys.empty() || BreakPressed;
    // Typed into a full type-ahead buffer, a key is lost, as on the real machine.
    for (const KeyEntry& key : PendingKeys) machine.Keys.Push(key);
    PendingKeys.clear();
    if (BreakPressed) {
        machine.Keys.PressBreak();
        BreakPressed = false;
    }
    return any;
}

void WindowHost::UpdatePicture(const Adapter& adapter, Nanos now) {
    const std::int64_t frameNumber = FrameNumberAt(now);
    if (!HaveFrame) {
        GatherDisplayInputs(adapter, frameNumber, *Shown);
        RenderFrame(adapter, frameNumber, CurrentFrame);
        HaveFrame = true;
        NeedsWhole = true;
        return;
    }
    StageChanges(adapter, frameNumber);
    if (!NeedsWhole && !Closed) Picture->Present(CurrentFrame);
}

void WindowHost::StageChanges(const Adapter& adapter, std::int64_t frameNumber) {
    GatherDisplayInputs(adapter, frameNumber, *Gathered);
    if (*Gathered == *Shown) return;  // one comparison of the whole in the usual case of nothing new
    FindChanges(*Shown, *Gathered, Changes);
    if (Changes.Any()) {
        RenderChanges(adapter, frameNumber, Changes, CurrentFrame, Drawn);
        Picture->Stage(CurrentFrame, Drawn);
    }
    std::swap(Shown, Gathered);
}

void WindowHost::ShowRecordProblem(const std::string& message) {
    LastingTitle = std::string(Title) + " - " + message;
    if (TitleBackAt < 0) SDL_SetWindowTitle(Window, LastingTitle.c_str());
}

void WindowHost::SaveScreenshot(const Adapter& adapter, Nanos now) {
    const char* homeValue = std::getenv("HOME");
    const std::string home = homeValue != nullptr ? homeValue : "";
    const std::filesystem::path path = FreeScreenshotPath(ScreenshotFolder(home));
    const bool written = WriteScreenshot(adapter, now, path.string());
    std::fprintf(stderr, written ? "wolkenhainer: screenshot saved as %s\n" : "wolkenhainer: cannot write the screenshot %s\n",
                 path.c_str());
    const std::string shown = FolderForTitle(path, home);
    const std::string title = std::string(Title) + (written ? " - screenshot saved as " : " - cannot save the screenshot ") + shown;
    SDL_SetWindowTitle(Window, title.c_str());
    TitleBackAt = now + TitleNoticeNanos;
}

void WindowHost::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!full) SDL_GetWindowSize(Window, &WindowedWidth, &WindowedHeight);
    SDL_SetWindowFullscreen(Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Where no window manager answers, the window would keep the screen's size or SDL the wrong idea
    // of it: the size it had is set again, and the picture drawn anew for whatever size it has now.
    if (full && WindowedWidth > 0 && WindowedHeight > 0) SDL_SetWindowSize(Window, WindowedWidth, WindowedHeight);
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    NeedsWhole = true;
}
