#include <gtest/gtest.h>

#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "frontend/render/Png.h"
#include "frontend/window/DrawingPath.h"
#include "frontend/window/KeyMap.h"
#include "frontend/window/Viewport.h"
#include "frontend/window/WindowHost.h"
#include "game/Program.h"
#include "platform/Console.h"
#include "platform/Cpu.h"

void PrintTo(const Viewport& v, std::ostream* os) {
    *os << v.Width << " x " << v.Height << " at " << v.X << ", " << v.Y;
}

namespace {

TEST(WindowViewportTest, PictureFillsTheOutputInItsShape) {
    struct Case {
        int PictureWidth;
        int OutputWidth;
        int OutputHeight;
        ViewShape Shape;
        Viewport Expected;
    };
    const Case cases[] = {
        {720, 1067, 800, {}, {0, 0, 1067, 800}},              // the window's own 4:3 shape
        {720, 1920, 1080, {}, {240, 0, 1440, 1080}},          // wide: bars left and right
        {640, 800, 1000, {}, {0, 200, 800, 600}},             // tall: bars above and below; 8-dot frames alike
        {720, 1440, 900, {true, false}, {0, 50, 1440, 800}},  // square pixels: 720 x 400 doubled
        {640, 1440, 900, {true, false}, {0, 0, 1440, 900}},   // 640 x 400 is 1.6 : 1 as well
        {640, 1500, 900, {true, false}, {30, 0, 1440, 900}},
        {720, 1920, 1080, {false, true}, {426, 140, 1067, 800}},  // whole scan lines: 2 x 400 lines
        {720, 1920, 1080, {true, true}, {240, 140, 1440, 800}},
        {720, 1000, 1000, {true, true}, {140, 300, 720, 400}},
        {720, 2200, 1250, {false, true}, {300, 25, 1600, 1200}},
        {720, 300, 200, {false, true}, {16, 0, 267, 200}},  // smaller than one picture: the plain fit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitPicture(c.PictureWidth, 400, c.OutputWidth, c.OutputHeight, c.Shape), c.Expected)
            << c.PictureWidth << " in " << c.OutputWidth << " x " << c.OutputHeight << " square " << c.Shape.SquarePixels
            << " integer " << c.Shape.IntegerScaling;
    }
    EXPECT_EQ(FitPicture(720, 400, 0, 0, {}), Viewport{});
}

TEST(WindowDrawingPathTest, ChosenFromTheEnvironmentWithoutAskingOpenGl) {
    struct Case {
        const char* RenderDriver;
        const char* Display;
        std::vector<std::string> RenderNodes;
        DrawingPath Expected;
    };
    const Case cases[] = {
        {"", ":0", {}, DrawingPath::Surface},                       // no graphics processor at all
        {"", ":0", {"virtio_gpu"}, DrawingPath::Surface},           // a virtual machine's adapter
        {"", ":0", {"vmwgfx", "amdgpu"}, DrawingPath::Renderer},    // one that draws in hardware
        {"", ":1.0", {"i915"}, DrawingPath::Renderer},
        {"", "unix:0", {"nouveau"}, DrawingPath::Renderer},
        {"", "", {"i915"}, DrawingPath::Renderer},                  // Wayland: no X display named
        {"", "localhost:10.0", {"i915"}, DrawingPath::Surface},     // a forwarded display elsewhere
        {"", "/tmp/launch-x/org.x:0", {"i915"}, DrawingPath::Renderer},  // a local socket path
        {"software", ":0", {"amdgpu"}, DrawingPath::Surface},       // the user's choice decides
        {"opengl", ":0", {}, DrawingPath::Renderer},
        {"opengles2", "remote:0", {}, DrawingPath::Renderer},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseDrawingPath(c.RenderDriver, c.Display, c.RenderNodes), c.Expected)
            << "SDL_RENDER_DRIVER=" << c.RenderDriver << " DISPLAY=" << c.Display;
    }
}

TEST(WindowKeyMapTest, KeysBecomeThePcKeyboardsCodes) {
    struct Case {
        SDL_Scancode Scancode;
        SDL_Keycode Keycode;
        std::uint16_t Modifiers;
        KeyAction What;
        KeyEntry Key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, KeyAction::Key, {0x1B, 0x01}},
        {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, KeyAction::Key, {0x09, 0x0F}},
        {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, KeyAction::Key, {0x00, 0x0F}},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, KeyAction::Key, {0x0D, 0x1C}},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, KeyAction::Key, {0x08, 0x0E}},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, KeyAction::Key, {0x20, 0x39}},
        {SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, KeyAction::Key, {0x00, 0x3B}},
        {SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, KeyAction::Key, {0x00, 0x44}},
        {SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, KeyAction::Key, {0x00, 0x85}},
        {SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, KeyAction::Key, {0x00, 0x86}},
        {SDL_SCANCODE_F1, SDLK_F1, KMOD_RSHIFT, KeyAction::Key, {0x00, 0x54}},
        {SDL_SCANCODE_F10, SDLK_F10, KMOD_LCTRL, KeyAction::Key, {0x00, 0x67}},
        {SDL_SCANCODE_F1, SDLK_F1, KMOD_LALT, KeyAction::Key, {0x00, 0x68}},
        {SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, KeyAction::Key, {0x00, 0x48}},
        {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, KeyAction::Key, {0x00, 0x51}},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, KeyAction::Key, {0x00, 0x53}},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL, KeyAction::Key, {0x00, 0x73}},  // the same code as "s"
        {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_RCTRL, KeyAction::Key, {0x00, 0x84}},
        {SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NONE, KeyAction::Key, {0x00, 0x4B}},  // Num Lock off
        {SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM, KeyAction::None, {}},            // on: its digit is text
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, KeyAction::Key, {0x0D, 0xE0}},
        {SDL_SCANCODE_Q, SDLK_q, KMOD_LALT, KeyAction::Key, {0x00, 0x10}},
        {SDL_SCANCODE_N, SDLK_n, KMOD_LALT, KeyAction::Key, {0x00, 0x31}},  // the same code as "1"
        {SDL_SCANCODE_M, SDLK_m, KMOD_LALT, KeyAction::Key, {0x00, 0x32}},
        {SDL_SCANCODE_Z, SDLK_y, KMOD_LALT, KeyAction::Key, {0x00, 0x2C}},  // Alt takes the key's place
        {SDL_SCANCODE_1, SDLK_1, KMOD_LALT, KeyAction::Key, {0x00, 0x78}},
        {SDL_SCANCODE_0, SDLK_0, KMOD_LALT, KeyAction::Key, {0x00, 0x81}},
        {SDL_SCANCODE_Z, SDLK_y, KMOD_LCTRL, KeyAction::Key, {0x19, 0x2C}},  // Ctrl takes the layout's letter
        {SDL_SCANCODE_A, SDLK_a, KMOD_NONE, KeyAction::None, {}},            // typed: comes as text
        {SDL_SCANCODE_Q, SDLK_q, KMOD_RALT | KMOD_MODE, KeyAction::None, {}},  // AltGr types "@"
        {SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, KeyAction::Break, {}},
        {SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_RCTRL, KeyAction::Break, {}},
        {SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, KeyAction::None, {}},
        {SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL | KMOD_LSHIFT, KeyAction::Screenshot, {}},
        {SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL, KeyAction::Key, {0x13, 0x1F}},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, KeyAction::ToggleFullscreen, {}},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT, KeyAction::ToggleFullscreen, {}},
    };
    for (const Case& c : cases) {
        const KeyResult result = TranslateKeyDown(c.Scancode, c.Keycode, c.Modifiers);
        EXPECT_EQ(result.What, c.What) << SDL_GetScancodeName(c.Scancode) << " modifiers " << std::hex << c.Modifiers;
        EXPECT_EQ(result.Key.Character, c.Key.Character) << SDL_GetScancodeName(c.Scancode);
        EXPECT_EQ(result.Key.Scan, c.Key.Scan) << SDL_GetScancodeName(c.Scancode);
    }
}

TEST(WindowKeyMapTest, TextInputBecomesCodePage437) {
    EXPECT_EQ(TextToCp437("aü"), (std::vector<std::uint8_t>{0x61, 0x81}));
    EXPECT_EQ(TextToCp437("ßÄ½"), (std::vector<std::uint8_t>{0xE1, 0x8E, 0xAB}));
    EXPECT_EQ(TextToCp437("a b"), (std::vector<std::uint8_t>{0x61, 0x62}));   // Space comes as a key
    EXPECT_EQ(TextToCp437("€x"), (std::vector<std::uint8_t>{0x78}));          // not in code page 437
    EXPECT_EQ(TextToCp437("\xC3" "x\xFF\x80" "y\xE2\x82"), (std::vector<std::uint8_t>{0x78, 0x79}));  // malformed
    EXPECT_TRUE(KeyPressOwnsItsText(KMOD_LALT));
    EXPECT_TRUE(KeyPressOwnsItsText(KMOD_RCTRL));
    EXPECT_FALSE(KeyPressOwnsItsText(KMOD_LSHIFT | KMOD_CAPS));
    EXPECT_FALSE(KeyPressOwnsItsText(KMOD_RALT | KMOD_MODE));
}

// Without a display server the window does not open (and the caller falls back to the terminal),
// rather than running on one of SDL's drivers that show nothing.
TEST(WindowOpenTest, NoDisplayServerMeansNoWindow) {
    const std::vector<std::string> names = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::optional<std::string>> saved;
    for (const std::string& name : names) {
        const char* value = std::getenv(name.c_str());
        saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        unsetenv(name.c_str());
    }
    std::string error;
    EXPECT_EQ(WindowHost::Open({}, error), nullptr);
    EXPECT_EQ(error, "neither DISPLAY nor WAYLAND_DISPLAY names a display server");
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (saved[i]) setenv(names[i].c_str(), saved[i]->c_str(), 1);
    }
}

// A video driver and what SDL_RENDER_DRIVER says: the window surface's path or an OpenGL renderer's.
struct DrawingSetting {
    const char* VideoDriver;
    const char* RenderDriver;
};

// The window host under one of SDL's video drivers that need no display server: a real window that
// nobody sees, fed with SDL events as a desktop would send them, drawn on either path.
class WindowHostTest : public ::testing::TestWithParam<DrawingSetting> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", GetParam().VideoDriver, 1);
        setenv("SDL_RENDER_DRIVER", GetParam().RenderDriver, 1);
        std::string error;
        Host = WindowHost::Open(Options, error);
        ASSERT_NE(Host, nullptr) << error;
        Pc = std::make_unique<Machine>(*Host);
        ResetProgramState();
        Keys.clear();
    }
    void TearDown() override {
        Pc.reset();
        Host.reset();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
    }
    int Run(void (*program)()) {
        InstalledMachine installed(*Pc);
        return Pc->Run(program);
    }

    LaunchOptions Options;
    std::unique_ptr<WindowHost> Host;
    std::unique_ptr<Machine> Pc;

public:
    static inline std::vector<std::uint8_t> Keys;
};

void PushKey(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t modifiers) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = keycode;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

void PushText(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    SDL_PushEvent(&event);
}

void PushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

// Reads keys until Esc, keeping every byte read.
void ReadKeysUntilEscape() {
    for (;;) {
        const std::uint8_t key = ReadKey();
        WindowHostTest::Keys.push_back(key);
        if (key == 0x1B) return;
    }
}

TEST_P(WindowHostTest, KeysFromTheDesktopReachTheProgram) {
    // A desktop sends the key press of a typed key, then its text.
    PushKey(SDL_SCANCODE_A, SDLK_a, KMOD_NONE);
    PushText("a");
    PushKey(SDL_SCANCODE_LEFTBRACKET, SDLK_UNKNOWN, KMOD_NONE);
    PushText("ü");
    PushKey(SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE);
    PushText(" ");
    PushKey(SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE);
    PushKey(SDL_SCANCODE_X, SDLK_x, KMOD_LALT);
    PushText("x");  // Alt+X is the key 0, 2Dh and types nothing
    PushKey(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE);
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE);
    EXPECT_EQ(Run(ReadKeysUntilEscape), 0);
    EXPECT_EQ(Keys, (std::vector<std::uint8_t>{'a', 0x81, ' ', 0x00, 0x3B, 0x00, 0x2D, 0x09, 0x1B}));
}

TEST_P(WindowHostTest, CtrlCAndClosingTheWindowAreCtrlBreak) {
    PushText("q");
    PushKey(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL);
    EXPECT_EQ(Run(ReadKeysUntilEscape), 255);
    EXPECT_EQ(ScreenRowsAsText(Pc->Vga), "^C\n");

    PushQuit();
    EXPECT_EQ(Run(ReadKeysUntilEscape), 255);
    EXPECT_EQ(ScreenRowsAsText(Pc->Vga), "^C\n^C\n");
}

TEST_P(WindowHostTest, AltEnterTogglesDesktopFullscreen) {
    const auto fullscreen = [this] {
        return (SDL_GetWindowFlags(Host->TheWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    };
    EXPECT_FALSE(fullscreen());
    int windowedWidth = 0;
    int windowedHeight = 0;
    SDL_GetWindowSize(Host->TheWindow(), &windowedWidth, &windowedHeight);
    PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE);
    EXPECT_EQ(Run(ReadKeysUntilEscape), 0);
    EXPECT_TRUE(fullscreen());
    EXPECT_EQ(Keys, (std::vector<std::uint8_t>{0x1B}));  // neither Alt+Enter nor its Enter reach the program

    PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT);
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE);
    EXPECT_EQ(Run(ReadKeysUntilEscape), 0);
    EXPECT_FALSE(fullscreen());
    // Back in its own size, with the whole picture drawn for it.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(Host->TheWindow(), &width, &height);
    EXPECT_EQ(width, windowedWidth);
    EXPECT_EQ(height, windowedHeight);
    Frame shown;
    ASSERT_TRUE(Host->ReadShownPicture(shown));
    EXPECT_EQ(shown.Width, width);
    EXPECT_EQ(shown.Height, height);
}

// Waits without ever reading a key or writing text, so that a Ctrl-Break would go unnoticed.
void WaitForever() {
    for (;;) Delay(100);
}

TEST_P(WindowHostTest, ClosedWindowEndsEvenAProgramThatNeverLooksForKeys) {
    PushQuit();
    EXPECT_EQ(Run(WaitForever), 255);
    EXPECT_GE(Host->Now(), WindowHost::CloseGrace);
}

// Fills the screen with red blanks, then waits for Esc while the screenshot key is pressed.
void ShowRedScreenAndTakeScreenshot() {
    for (std::uint16_t cell = 0; cell < 2000; ++cell) PokeWord(TextSegment, static_cast<std::uint16_t>(cell * 2), 0x4F20);
    PokeWord(TextSegment, 0, 0x1E41);
    Delay(50);
    PushKey(SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL | KMOD_LSHIFT);
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE);
    ReadKeysUntilEscape();
}

TEST_P(WindowHostTest, WindowShowsTheFrameAndSavesItOnTheScreenshotKey) {
    const std::filesystem::path directory = std::filesystem::path(::testing::TempDir()) /
                                            (std::string("window-host-test-") + GetParam().VideoDriver + "-" + GetParam().RenderDriver);
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(directory);
    // A home without a pictures folder: the screenshot goes to the current folder.
    const char* home = std::getenv("HOME");
    const std::optional<std::string> savedHome = home != nullptr ? std::optional<std::string>(home) : std::nullopt;
    setenv("HOME", directory.c_str(), 1);
    const int code = Run(ShowRedScreenAndTakeScreenshot);
    if (savedHome) setenv("HOME", savedHome->c_str(), 1);
    std::filesystem::current_path(before);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Keys, (std::vector<std::uint8_t>{0x1B}));  // the screenshot key does not reach the program

    std::vector<std::filesystem::path> shots;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].filename().string().rfind("wolkenhainer-", 0), 0u);
    const std::optional<Frame> shot = ReadPng(shots[0].string());
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->Width, 720);
    EXPECT_EQ(shot->Height, 400);
    EXPECT_EQ(shot->RgbAt(360, 200), 0xAA0000u);
    EXPECT_EQ(shot->RgbAt(0, 0), 0x0000AAu);  // the "A" cell's blue background at its top left

    // The window itself: the picture fills the 4:3 window, red but for the blue "A" cell at its top left.
    const Viewport view = Host->PictureViewport();
    EXPECT_EQ(view.X, 0);
    EXPECT_EQ(view.Width * 3, view.Height * 4);
    Frame shown;
    ASSERT_TRUE(Host->ReadShownPicture(shown)) << SDL_GetError();
    EXPECT_EQ(shown.RgbAt(view.X + view.Width / 2, view.Y + view.Height / 2), 0xAA0000u);
    EXPECT_EQ(shown.RgbAt(view.X, view.Y), 0x0000AAu);
    std::filesystem::remove_all(directory);
}

// A key that arrives as a frame falls due is the program's first: what it writes in answer is in
// that frame, not in the one a frame later.
TEST_P(WindowHostTest, KeyArrivingAsAFrameFallsDueShowsInThatFrame) {
    Host->Service(*Pc);  // the first frame: the blank screen
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the next frame is due
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE);
    Host->Service(*Pc);
    EXPECT_FALSE(Pc->Keys.Empty());
    const Nanos due = Host->NextDue();
    EXPECT_LT(due, DisplayTiming::NextFrameStart(Host->Now()));  // at the program's next call, not a frame later
    Pc->Vga.Planes[1][0] = 0x4F;  // the program's answer: the first cell on red
    Host->Service(*Pc);
    Frame shown;
    ASSERT_TRUE(Host->ReadShownPicture(shown));
    const Viewport view = Host->PictureViewport();
    EXPECT_EQ(shown.RgbAt(view.X + 1, view.Y + 1), 0xAA0000u);
    EXPECT_EQ(shown.RgbAt(view.X + view.Width / 2, view.Y + view.Height / 2), 0x000000u);
}

// Presses Esc from SDL's timer thread, as a desktop would while the program sleeps.
Uint32 PressEscapeLater(Uint32, void*) {
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE);
    return 0;
}

// While the program waits for a key, what it changed is drawn ahead for the coming frame; what it
// changes after that, before the frame, is in the frame all the same.
TEST_P(WindowHostTest, PictureDrawnAheadWhileWaitingStillShowsLaterChanges) {
    InstalledMachine installed(*Pc);
    // The first frame, the blank screen, just after a frame began: the next is 14 ms away.
    std::this_thread::sleep_for(std::chrono::nanoseconds(DisplayTiming::NextFrameStart(Host->Now()) - Host->Now()));
    Host->Service(*Pc);
    const Viewport view = Host->PictureViewport();
    PokeWord(TextSegment, 0, 0x4F20);  // the program writes the first cell on red
    ASSERT_NE(SDL_AddTimer(3, PressEscapeLater, nullptr), 0) << SDL_GetError();
    EXPECT_EQ(ReadKey(), 0x1B);  // drawn ahead as the wait begins; the key ends it before the frame
    Frame shown;
    ASSERT_TRUE(Host->ReadShownPicture(shown));
    EXPECT_EQ(shown.RgbAt(view.X + 1, view.Y + 1), 0xAA0000u);

    PokeWord(TextSegment, 0, 0x1F20);  // and on blue before the frame
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Host->Service(*Pc);
    ASSERT_TRUE(Host->ReadShownPicture(shown));
    EXPECT_EQ(shown.RgbAt(view.X + 1, view.Y + 1), 0x0000AAu);
}

// The surface path starts no renderer at all; a renderer named in SDL_RENDER_DRIVER is the one that draws.
TEST_P(WindowHostTest, RenderDriverChoosesTheDrawingPath) {
    SDL_Renderer* renderer = SDL_GetRenderer(Host->TheWindow());
    if (std::string(GetParam().RenderDriver) == "software") {
        EXPECT_EQ(renderer, nullptr);
        return;
    }
    ASSERT_NE(renderer, nullptr);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
    EXPECT_STREQ(info.name, GetParam().RenderDriver);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, WindowHostTest,
                         ::testing::Values(DrawingSetting{"dummy", "software"}, DrawingSetting{"offscreen", "software"},
                                           DrawingSetting{"offscreen", "opengl"}),
                         [](const ::testing::TestParamInfo<DrawingSetting>& setting) {
                             return std::string(setting.param.VideoDriver) + "_" + setting.param.RenderDriver;
                         });

}  // namespace

namespace {

// Run by tests/scripts/WindowXvfb.sh on the screenshot it has the window take after the "s" key; skipped
// in every other run.
TEST(WindowScreenshotCheck, ShowsTheMainScreenWithTheTraceInTheProgramsColours) {
    const char* path = std::getenv("WOLKEN_WINDOW_SCREENSHOT");
    if (path == nullptr) GTEST_SKIP() << "only for the screenshot of the window script";
    const std::optional<Frame> shot = ReadPng(path);
    ASSERT_TRUE(shot.has_value()) << path;
    EXPECT_EQ(shot->Width, 640);  // the trace canvas is open: 8-dot characters
    EXPECT_EQ(shot->Height, 400);
    // The status line in colour 3, orange (63, 42, 0 of 63); the header frame on colour 1, blue.
    int orange = 0;
    for (int x = 0; x < shot->Width; ++x) orange += shot->RgbAt(x, 399) == 0xFFAA00u ? 1 : 0;
    EXPECT_GT(orange, shot->Width / 2);
    EXPECT_EQ(shot->RgbAt(10, 17), 0x0000AAu);
}

}  // namespace
