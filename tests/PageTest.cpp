// The page's logic that needs no browser: its key names, its address and its PNG files.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "lesson/run/RunRecord.h"
#include "frontend/render/Png.h"
#include "frontend/web/DomKeys.h"
#include "frontend/web/PageAddress.h"
#include "frontend/web/StoredPng.h"
#include "frontend/window/KeyMap.h"

namespace {

using namespace DomModifier;

TEST(PageKeyTest, KeyEventsBecomeThePcKeyboardsCodes) {
    struct Case {
        const char* Code;
        const char* Key;
        int Modifiers;
        KeyAction What;
        KeyEntry Entry;
    };
    const Case cases[] = {
        {"Escape", "Escape", 0, KeyAction::Key, {0x1B, 0x01}},
        {"Tab", "Tab", 0, KeyAction::Key, {0x09, 0x0F}},
        {"Tab", "Tab", Shift, KeyAction::Key, {0x00, 0x0F}},
        {"Space", " ", 0, KeyAction::Key, {0x20, 0x39}},
        {"Enter", "Enter", 0, KeyAction::Key, {0x0D, 0x1C}},
        {"NumpadEnter", "Enter", NumLock, KeyAction::Key, {0x0D, 0xE0}},
        {"F1", "F1", 0, KeyAction::Key, {0x00, 0x3B}},
        {"F10", "F10", Ctrl, KeyAction::Key, {0x00, 0x67}},
        {"F12", "F12", 0, KeyAction::Key, {0x00, 0x86}},
        {"ArrowUp", "ArrowUp", 0, KeyAction::Key, {0x00, 0x48}},
        {"ArrowLeft", "ArrowLeft", Ctrl, KeyAction::Key, {0x00, 0x73}},
        {"Numpad4", "ArrowLeft", 0, KeyAction::Key, {0x00, 0x4B}},  // Num Lock off
        {"Numpad4", "4", NumLock, KeyAction::Key, {0x34, 0x00}},     // on: the digit, typed
        {"KeyA", "a", 0, KeyAction::Key, {0x61, 0x00}},              // typed characters carry no scan code
        {"KeyA", "A", Shift, KeyAction::Key, {0x41, 0x00}},
        {"Digit4", "4", 0, KeyAction::Key, {0x34, 0x00}},
        {"Digit4", "$", Shift, KeyAction::Key, {0x24, 0x00}},
        {"BracketLeft", "ü", 0, KeyAction::Key, {0x81, 0x00}},       // a German layout's letters
        {"Minus", "ß", 0, KeyAction::Key, {0xE1, 0x00}},
        {"KeyQ", "@", AltGraph, KeyAction::Key, {0x40, 0x00}},       // AltGr types
        {"KeyQ", "@", Ctrl | Alt | AltGraph, KeyAction::Key, {0x40, 0x00}},
        {"KeyE", "€", AltGraph, KeyAction::None, {}},                // not in code page 437
        {"KeyQ", "q", Alt, KeyAction::Key, {0x00, 0x10}},
        {"KeyZ", "y", Ctrl, KeyAction::Key, {0x19, 0x2C}},           // Ctrl takes the layout's letter
        {"Digit1", "1", Alt, KeyAction::Key, {0x00, 0x78}},
        {"KeyC", "c", Ctrl, KeyAction::Break, {}},
        {"Pause", "Pause", Ctrl, KeyAction::Break, {}},
        {"Pause", "Pause", 0, KeyAction::None, {}},
        {"KeyS", "S", Ctrl | Shift, KeyAction::Screenshot, {}},
        {"Enter", "Enter", Alt, KeyAction::ToggleFullscreen, {}},
        {"BracketRight", "Dead", 0, KeyAction::None, {}},            // a dead key types nothing yet
        {"ShiftLeft", "Shift", Shift, KeyAction::None, {}},
        {"", "x", 0, KeyAction::Key, {0x78, 0x00}},                  // a key without a code still types
    };
    for (const Case& c : cases) {
        const KeyResult result = TranslateDomKeyDown(c.Code, c.Key, c.Modifiers);
        EXPECT_EQ(result.What, c.What) << c.Code << " " << c.Key << " modifiers " << c.Modifiers;
        EXPECT_EQ(result.Key.Character, c.Entry.Character) << c.Code << " " << c.Key;
        EXPECT_EQ(result.Key.Scan, c.Entry.Scan) << c.Code << " " << c.Key;
    }
}

// The window and the page name the same keys differently; with the same modifiers they must deliver
// the same codes, whatever the shared table holds.
// Ctrl+M takes the focus out of the screen: with no other modifier, by the layout's letter, which no
// key of the program needs. Everything else stays the program's.
TEST(PageKeyTest, OnlyCtrlMLeavesTheScreen) {
    const std::tuple<const char*, int, bool> cases[] = {
        {"m", Ctrl, true},          {"M", Ctrl, true},         {"m", 0, false},         {"M", Shift, false},
        {"m", Ctrl | Shift, false}, {"m", Ctrl | Alt, false},  {"m", Ctrl | AltGraph, false},
        {"Tab", Ctrl, false},       {"Enter", Ctrl, false},    {"n", Ctrl, false},      {"µ", Ctrl, false},
        {"m", Ctrl | NumLock, true},
    };
    for (const auto& [key, modifiers, leaves] : cases) EXPECT_EQ(LeavesTheScreen(key, modifiers), leaves) << key << " " << modifiers;
}

// Ctrl+Shift+V reads the screen out and Ctrl+Shift+H opens the help: by the layout's letter, or by the
// key's place where the layout types no letter; with any other modifier (Alt+Shift, which a screen
// reader's browse mode takes) they are keys.
TEST(PageKeyTest, CtrlShiftVReadsOutAndCtrlShiftHHelps) {
    const std::tuple<const char*, const char*, int, bool, bool> cases[] = {
        {"KeyV", "V", Ctrl | Shift, true, false},       {"KeyH", "H", Ctrl | Shift, false, true},
        {"KeyV", "Unidentified", Ctrl | Shift, true, false}, {"KeyH", "\x08", Ctrl | Shift, false, true},
        {"KeyV", "v", Ctrl, false, false},              {"KeyV", "V", Shift, false, false},
        {"KeyV", "V", Alt | Shift, false, false},       {"KeyH", "H", Alt | Shift, false, false},
        {"KeyV", "V", Ctrl | Alt | Shift, false, false}, {"KeyV", "V", AltGraph | Ctrl | Shift, false, false},
        {"KeyB", "V", Ctrl | Shift, true, false},  // a layout with V elsewhere
        {"KeyV", "V", Ctrl | Shift | NumLock, true, false},
    };
    for (const auto& [code, key, modifiers, reads, helps] : cases) {
        EXPECT_EQ(ReadsTheScreen(code, key, modifiers), reads) << code << " " << key << " " << modifiers;
        EXPECT_EQ(OpensTheHelp(code, key, modifiers), helps) << code << " " << key << " " << modifiers;
    }
}

TEST(PageKeyTest, WindowAndPageDeliverTheSameKeys) {
    struct Pair {
        SDL_Scancode Scancode;
        SDL_Keycode Keycode;
        const char* Code;
        const char* Key;
    };
    const Pair pairs[] = {
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, "Escape", "Escape"}, {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, "Backspace", "Backspace"},
        {SDL_SCANCODE_TAB, SDLK_TAB, "Tab", "Tab"},             {SDL_SCANCODE_RETURN, SDLK_RETURN, "Enter", "Enter"},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, "NumpadEnter", "Enter"}, {SDL_SCANCODE_SPACE, SDLK_SPACE, "Space", " "},
        {SDL_SCANCODE_F1, SDLK_F1, "F1", "F1"},                 {SDL_SCANCODE_F7, SDLK_F7, "F7", "F7"},
        {SDL_SCANCODE_F11, SDLK_F11, "F11", "F11"},             {SDL_SCANCODE_HOME, SDLK_HOME, "Home", "Home"},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, "ArrowDown", "ArrowDown"}, {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, "PageUp", "PageUp"},
        {SDL_SCANCODE_INSERT, SDLK_INSERT, "Insert", "Insert"}, {SDL_SCANCODE_DELETE, SDLK_DELETE, "Delete", "Delete"},
        {SDL_SCANCODE_KP_7, SDLK_KP_7, "Numpad7", "Home"},     {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, "NumpadDecimal", "Delete"},
        {SDL_SCANCODE_A, SDLK_a, "KeyA", "a"},                  {SDL_SCANCODE_M, SDLK_m, "KeyM", "m"},
        {SDL_SCANCODE_S, SDLK_s, "KeyS", "s"},                  {SDL_SCANCODE_Z, SDLK_z, "KeyZ", "z"},
        {SDL_SCANCODE_1, SDLK_1, "Digit1", "1"},                {SDL_SCANCODE_5, SDLK_5, "Digit5", "5"},
        {SDL_SCANCODE_0, SDLK_0, "Digit0", "0"},                {SDL_SCANCODE_PAUSE, SDLK_PAUSE, "Pause", "Pause"},
    };
    struct Held {
        std::uint16_t Sdl;
        int Dom;
    };
    const Held held[] = {{KMOD_NONE, 0}, {KMOD_LSHIFT, Shift}, {KMOD_LCTRL, Ctrl}, {KMOD_LALT, Alt}, {KMOD_LCTRL | KMOD_LSHIFT, Ctrl | Shift}};
    for (const Pair& pair : pairs) {
        for (const Held& h : held) {
            const KeyResult window = TranslateKeyDown(pair.Scancode, pair.Keycode, h.Sdl);
            const KeyResult page = TranslateDomKeyDown(pair.Code, pair.Key, h.Dom);
            // Where the window leaves a key to its text input, the page's key event carries the text.
            if (window.What == KeyAction::None && page.What == KeyAction::Key && page.Key.Scan == 0) continue;
            EXPECT_EQ(window.What, page.What) << pair.Code << " modifiers " << h.Dom;
            EXPECT_EQ(window.Key.Character, page.Key.Character) << pair.Code << " modifiers " << h.Dom;
            EXPECT_EQ(window.Key.Scan, page.Key.Scan) << pair.Code << " modifiers " << h.Dom;
        }
    }
}

TEST(PageAddressTest, WordsSeedAndMachineComeFromTheAddress) {
    const PageStart plain = ReadPageAddress("");
    EXPECT_TRUE(plain.Error.empty());
    EXPECT_FALSE(plain.Headless);
    EXPECT_FALSE(plain.Options.Seed.has_value());
    EXPECT_TRUE(plain.Options.ProgramWords.empty());

    const PageStart run = ReadPageAddress("?words=STAT+4%20SCOPE&seed=1995&machine=ega-8086");
    ASSERT_TRUE(run.Error.empty()) << run.Error;
    EXPECT_EQ(run.Options.ProgramWords, (std::vector<std::string>{"STAT", "4", "SCOPE"}));
    EXPECT_EQ(run.Options.Seed, std::optional<std::uint32_t>{1995});
    EXPECT_FALSE(run.Options.Kind.HasVga);
    EXPECT_EQ(run.Options.Kind.ProcessorClass, 0);

    // Words reach the program in code page 437, as typed on the old machine.
    const PageStart umlaut = ReadPageAddress("words=%C3%9Cbung+%24FF");
    ASSERT_TRUE(umlaut.Error.empty()) << umlaut.Error;
    EXPECT_EQ(umlaut.Options.ProgramWords, (std::vector<std::string>{"\x9A" "bung", "$FF"}));

    const PageStart headless = ReadPageAddress("headless&seed=1&keys=x+%2B100+dump%3Dt.bin+Esc&");
    ASSERT_TRUE(headless.Error.empty()) << headless.Error;
    EXPECT_TRUE(headless.Headless);
    EXPECT_EQ(headless.Options.KeyScript, "x +100 dump=t.bin Esc");
    EXPECT_EQ(headless.Options.Seed, std::optional<std::uint32_t>{1});

    // The class's view is the page's: the run it holds back is the address's own.
    const PageStart classView = ReadPageAddress("?klasse&words=STAT+1&seed=3");
    ASSERT_TRUE(classView.Error.empty()) << classView.Error;
    EXPECT_EQ(classView.Options.ProgramWords, (std::vector<std::string>{"STAT", "1"}));
    EXPECT_EQ(RepeatQuery(classView.Options, 3), "words=STAT+1&seed=3");
    EXPECT_EQ(plain.Pace, SummaryPace::Normal);
    EXPECT_EQ(ReadPageAddress("?speech=often").Pace, SummaryPace::Often);
    EXPECT_EQ(ReadPageAddress("?seed=3&speech=rarely").Pace, SummaryPace::Rarely);
    EXPECT_EQ(ReadPageAddress("?speech=pauses&words=WAIT").Pace, SummaryPace::PausesOnly);
}

TEST(PageAddressTest, AnAddressThatCannotBeUsedIsNamedInTheMessage) {
    struct Case {
        const char* Query;
        const char* Named;  // a part of the message
    };
    const Case cases[] = {
        {"?colour=red", "„colour“"},
        {"?Seed=1", "„Seed“"},
        {"?seed=abc", "seed="},
        {"?seed=4294967296", "seed="},
        {"?seed=-1", "seed="},
        {"?seed=", "seed="},
        {"?seed=1&seed=2", "zweimal"},
        {"?words=STAT+4+%E2%82%AC", "words="},          // the euro sign: not in code page 437
        {"?words=%C3", "words="},                        // broken UTF-8
        {"?words=%FF", "words="},
        {"?words=50%", "%-Zeichen"},
        {"?words=%zz", "%-Zeichen"},
        {"?machine=vga-486", "machine="},
        {"?keys=Esc", "headless"},
        {"?headless=1", "headless="},
        {"?headless&keys=chr%3D300", "keys="},
        {"?klasse=1", "klasse="},
        {"?klasse&klasse", "zweimal"},
        {"?headless&klasse", "klasse gilt nicht zusammen mit headless"},
        {"?speech=loud", "speech="},
        {"?speech=", "speech="},
    };
    for (const Case& c : cases) {
        const PageStart start = ReadPageAddress(c.Query);
        EXPECT_NE(start.Error.find("Die Adresse der Seite ist fehlerhaft."), std::string::npos) << c.Query;
        EXPECT_NE(start.Error.find(c.Named), std::string::npos) << c.Query << ": " << start.Error;
    }
}

// An address longer than the page reads is refused as a whole, at the limit's first byte past it.
TEST(PageAddressTest, AnAddressTooLongIsRefusedAsAWhole) {
    const std::string longest = "words=" + std::string(MostAddressBytes - 6, '+');
    EXPECT_TRUE(ReadPageAddress("?" + longest).Error.empty()) << ReadPageAddress(longest).Error;
    for (const std::string& query : {longest + "+", "words=" + std::string(1'400'000, 'x')}) {
        const PageStart start = ReadPageAddress(query);
        EXPECT_NE(start.Error.find("Die Adresse der Seite ist fehlerhaft. Sie ist zu lang: " + std::to_string(query.size()) +
                                   " Zeichen"),
                  std::string::npos)
            << start.Error;
        EXPECT_TRUE(start.Options.ProgramWords.empty());
    }
}

TEST(StoredPngTest, EveryReaderReadsTheFrameBackDotForDot) {
    for (const auto [width, height] : {std::pair{720, 400}, std::pair{640, 400}, std::pair{1, 1}}) {
        Frame frame;
        frame.Width = width;
        frame.Height = height;
        frame.Pixels.assign(static_cast<std::size_t>(frame.Pitch() * height), 0);
        std::uint32_t bits = 12345;
        for (std::uint8_t& dot : frame.Pixels) {
            bits = bits * 1103515245u + 12345u;
            dot = static_cast<std::uint8_t>(bits >> 24);
        }
        const std::string path = ::testing::TempDir() + "stored-" + std::to_string(width) + ".png";
        ASSERT_TRUE(WriteStoredPng(path, frame));
        const std::optional<Frame> back = ReadPng(path);
        ASSERT_TRUE(back.has_value()) << width;
        EXPECT_EQ(back->Width, width);
        EXPECT_EQ(back->Height, height);
        EXPECT_EQ(back->Pixels, frame.Pixels) << width;
        std::filesystem::remove(path);
    }
    EXPECT_FALSE(WriteStoredPng(::testing::TempDir() + "no-such-directory/frame.png", Frame{}));
}

}  // namespace
