#include "frontend/window/WindowHost.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "frontend/render/Screenshot.h"
#include "frontend/window/KeyMap.h"
#include "platform/Machine.h"

namespace {

constexpr int TextureWidth = Frame::MaxWidth;
constexpr int TextureHeight = Frame::TextHeight;
constexpr Nanos NanosPerMilli = 1'000'000;

// The first window: twice the text screen's 400 lines where the desktop has room, else less.
void InitialWindowSize(ViewShape shape, int& width, int& height) {
    SDL_Rect usable{0, 0, 1280, 960};
    SDL_GetDisplayUsableBounds(0, &usable);
    height = TextureHeight;
    for (const int candidate : {800, 600}) {
        const int candidateWidth = shape.SquarePixels ? candidate * TextureWidth / TextureHeight : (candidate * 8 + 3) / 6;
        if (candidate + 64 <= usable.h && candidateWidth <= usable.w) {
            height = candidate;
            break;
        }
    }
    width = shape.SquarePixels ? height * TextureWidth / TextureHeight : (height * 8 + 3) / 6;  // 4:3, rounded
}

// A file name for a screenshot that names no file yet: wolkenhainer-YYYYMMDD-HHMMSS.png, numbered on.
std::string FreeScreenshotName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = std::string("wolkenhainer-") + stamp + ".png";
    for (int n = 2; std::filesystem::exists(name); ++n) name = std::string("wolkenhainer-") + stamp + "-" + std::to_string(n) + ".png";
    return name;
}

bool NonEmpty(const char* value) { return value != nullptr && *value != '\0'; }

// An OpenGL renderer that Mesa rasterises on the processor (no GPU, as in many virtual machines) costs
// several times what SDL's own software renderer does for the same picture.
bool RasterisesOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr || std::string(info.name).rfind("opengl", 0) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return false;
    constexpr unsigned int GlRenderer = 0x1F01;
    const unsigned char* name = getString(GlRenderer);
    if (name == nullptr) return false;
    const std::string rendererName(reinterpret_cast<const char*>(name));
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast"}) {
        if (rendererName.find(rasteriser) != std::string::npos) return true;
    }
    return false;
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
    SDL_Window* window = SDL_CreateWindow("Wolkenhainer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (renderer != nullptr && !NonEmpty(std::getenv("SDL_RENDER_DRIVER")) && RasterisesOnTheProcessor(renderer)) {
        SDL_DestroyRenderer(renderer);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // else the window's own surface is drawn by OpenGL again
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    SDL_Texture* picture = renderer != nullptr ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24,
                                                                   SDL_TEXTUREACCESS_STREAMING, TextureWidth, TextureHeight)
                                               : nullptr;
    if (picture == nullptr) {
        error = SDL_GetError();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
    SDL_SetWindowMinimumSize(window, 320, 240);
    SDL_StartTextInput();
    return std::unique_ptr<WindowHost>(new WindowHost(window, renderer, picture, shape));
}

WindowHost::WindowHost(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* picture, ViewShape shape)
    : Window(window), Renderer(renderer), Picture(picture), Shape(shape), SwitchedOn(std::chrono::steady_clock::now()) {
    PendingKeys.reserve(32);
}

WindowHost::~WindowHost() { Close(); }

void WindowHost::Close() {
    if (Window == nullptr) return;
    if (Scaled != nullptr) SDL_DestroyTexture(Scaled);
    SDL_DestroyTexture(Picture);
    SDL_DestroyRenderer(Renderer);
    SDL_DestroyWindow(Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Scaled = nullptr;
    Picture = nullptr;
    Renderer = nullptr;
    Window = nullptr;
}

Nanos WindowHost::Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - SwitchedOn).count();
}

void WindowHost::Sleep(Nanos until) {
    for (;;) {
        const Nanos now = Now();
        if (now >= until) return;
        SDL_Event event;
        int got = 0;
        if (until == NeverDue) {
            got = SDL_WaitEvent(&event);
        } else {
            // Whole milliseconds, rounded up: waking a little late costs nothing, waking early a spin.
            const Nanos millis = std::min<Nanos>((until - now + NanosPerMilli - 1) / NanosPerMilli, 1000);
            got = SDL_WaitEventTimeout(&event, static_cast<int>(millis));
        }
        if (got != 0 && HandleEvent(event)) return;
    }
}

Nanos WindowHost::NextDue() {
    if (!PendingKeys.empty() || BreakPressed || ScreenshotWanted) return Now();
    return NextFrame;
}

void WindowHost::Service(Machine& machine) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
    DeliverInput(machine);
    const Nanos now = Now();
    if (now >= NextFrame) {
        UpdatePicture(machine.Vga, now);
        NextFrame = DisplayTiming::NextFrameStart(now);
    }
    if (ScreenshotWanted) {
        ScreenshotWanted = false;
        SaveScreenshot(machine.Vga, now);
    }
    if (NeedsPresent) Present();
    if (Closed && now - ClosedAt >= CloseGrace) throw ProgramExit{255};
}

void WindowHost::EmptyKeyCheck(Machine& machine, bool idle) {
    // A program polling for a key with nothing else to do waits for the next frame or the next input.
    if (idle) machine.WaitForKeyUntil(NextDue());
}

Viewport WindowHost::PictureViewport() const {
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(Renderer, &outputWidth, &outputHeight);
    return FitPicture(CurrentFrame.Width, CurrentFrame.Height, outputWidth, outputHeight, Shape);
}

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
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                return HandleEvent(quit);
            }
            NeedsPresent = true;
            return false;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            HaveFrame = false;
            NeedsPresent = true;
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

void WindowHost::DeliverInput(Machine& machine) {
    // Typed into a full type-ahead buffer, a key is lost, as on the real machine.
    for (const KeyEntry& key : PendingKeys) machine.Keys.Push(key);
    PendingKeys.clear();
    if (BreakPressed) {
        machine.Keys.PressBreak();
        BreakPressed = false;
    }
}

void WindowHost::UpdatePicture(const Adapter& adapter, Nanos now) {
    const std::int64_t frameNumber = FrameNumberAt(now);
    GatherDisplayInputs(adapter, frameNumber, *Gathered);
    if (HaveFrame && *Gathered == *Shown) return;
    RenderFrame(adapter, frameNumber, CurrentFrame);
    const SDL_Rect area{0, 0, CurrentFrame.Width, CurrentFrame.Height};
    SDL_UpdateTexture(Picture, &area, CurrentFrame.Pixels.data(), CurrentFrame.Pitch());
    std::swap(Shown, Gathered);
    HaveFrame = true;
    NeedsPresent = true;
}

void WindowHost::Present() {
    NeedsPresent = false;
    if (Window == nullptr || !HaveFrame) return;
    const Viewport view = PictureViewport();
    const SDL_Rect source{0, 0, CurrentFrame.Width, CurrentFrame.Height};
    const SDL_Rect target{view.X, view.Y, view.Width, view.Height};
    // Nearest dots to whole multiples, then smoothed down to the viewport: sharp, yet every dot the same size.
    const int scaleX = std::max(1, (view.Width + source.w - 1) / source.w);
    const int scaleY = std::max(1, (view.Height + source.h - 1) / source.h);
    const bool exact = view.Width == source.w * scaleX && view.Height == source.h * scaleY;
    SDL_Texture* shown = Picture;
    const SDL_Rect* shownPart = &source;
    if (!exact && SDL_RenderTargetSupported(Renderer)) {
        const int width = source.w * scaleX;
        const int height = source.h * scaleY;
        if (Scaled == nullptr || ScaledWidth != width || ScaledHeight != height) {
            if (Scaled != nullptr) SDL_DestroyTexture(Scaled);
            Scaled = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
            if (Scaled != nullptr) SDL_SetTextureScaleMode(Scaled, SDL_ScaleModeLinear);
            ScaledWidth = width;
            ScaledHeight = height;
        }
        if (Scaled != nullptr && SDL_SetRenderTarget(Renderer, Scaled) == 0) {
            SDL_RenderCopy(Renderer, Picture, &source, nullptr);
            SDL_SetRenderTarget(Renderer, nullptr);
            shown = Scaled;
            shownPart = nullptr;
        }
    }
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Renderer);
    SDL_RenderCopy(Renderer, shown, shownPart, &target);
    SDL_RenderPresent(Renderer);
}

void WindowHost::SaveScreenshot(const Adapter& adapter, Nanos now) {
    const std::string name = FreeScreenshotName();
    if (WriteScreenshot(adapter, now, name)) {
        std::fprintf(stderr, "wolkenhainer: screenshot saved as %s\n", name.c_str());
    } else {
        std::fprintf(stderr, "wolkenhainer: cannot write the screenshot %s\n", name.c_str());
    }
}

void WindowHost::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    NeedsPresent = true;
}
