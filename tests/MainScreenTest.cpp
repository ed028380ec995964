#include <gtest/gtest.h>

#include <vector>

#include "game/State.h"
#include "platform/Console.h"
#include "screen/MainScreen.h"
#include "tests/ScreenProbe.h"
#include "vga/Palette.h"

namespace {

const std::string Labels[] = {
    "Spiel             :", "Würfe             :", "Gewinn            :",
    "Gesamtgewinn      :", "Durchschn. Gewinn :",
};

std::string Utf8Of(const Text& text) {
    std::string out;
    for (std::size_t i = 0; i < text.Length; ++i) {
        char utf8[4];
        out.append(utf8, static_cast<std::size_t>(EncodeUtf8(Cp437ToUnicode[text[i]], utf8)));
    }
    return out;
}

// Records the video BIOS calls made while it is installed.
class BiosRecorder : public MachineObserver {
public:
    std::vector<Registers> Calls;
    void PortWritten(std::uint16_t, std::uint16_t, int, bool) override {}
    void VideoInterruptCalled(const Registers& in) override { Calls.push_back(in); }
    void InputStatusRead(std::uint8_t, Nanos) override {}

    int CountOf(std::uint16_t ax) const {
        int n = 0;
        for (const Registers& r : Calls) n += r.AX == ax;
        return n;
    }
};

}  // namespace

TEST(IdentificationLinesTest, TitleAndRuleComeFirst) {
    EXPECT_EQ(Utf8Of(IdentificationLines[0]), "Das Wolkenhainer Spiel V2.2  ");
    EXPECT_EQ(Utf8Of(IdentificationLines[1]), Repeated("-", 27) + "  ");
}

TEST(MainScreenTest, ScreenMapWithoutTrace) {
    TestMachine m;
    m.Pc.Console.StartupAttribute = 0x4E;  // the log's blanks must still come out on background 0
    BuildMainScreen();

    EXPECT_EQ(ScreenText(m, 1, 1, 80), "╔" + Repeated("═", 46) + "╤" + Repeated("═", 31) + "╗");
    EXPECT_EQ(ScreenText(m, 1, 7, 80), "╚" + Repeated("═", 46) + "╧" + Repeated("═", 31) + "╝");
    EXPECT_EQ(ScreenAttributes(m, 1, 1, 80), Repeated(0x16, 80));
    EXPECT_EQ(ScreenAttributes(m, 1, 7, 80), Repeated(0x16, 80));
    for (int row = 2; row <= 6; ++row) {
        const std::string line = Utf8Of(IdentificationLines[static_cast<std::size_t>(row - 2)]);
        EXPECT_EQ(ScreenText(m, 1, row, 80),
                  "║ " + Labels[row - 2] + std::string(26, ' ') + "│ " + line + " ║") << "row " << row;
        std::vector<int> attributes = Repeated(0x16, 2);
        for (int a : Repeated(0x17, 19)) attributes.push_back(a);
        for (int a : Repeated(0x16, 28)) attributes.push_back(a);
        for (int a : Repeated(0x15, 29)) attributes.push_back(a);
        for (int a : Repeated(0x16, 2)) attributes.push_back(a);
        EXPECT_EQ(ScreenAttributes(m, 1, row, 80), attributes) << "row " << row;
    }

    // The log and the free cells beside the panel: blanks on background 0.
    for (int row = 8; row <= 24; ++row) {
        const int width = row >= 9 && row <= 21 ? 60 : 80;
        EXPECT_EQ(ScreenText(m, 1, row, width), std::string(static_cast<std::size_t>(width), ' ')) << "row " << row;
        EXPECT_EQ(ScreenAttributes(m, 1, row, width), Repeated(0x0E, width)) << "row " << row;
    }

    EXPECT_EQ(ScreenText(m, 1, 25, 80), "█▓▒░ QEL ░▒▓ » Das Wolkenhainer Spiel «" + std::string(41, ' '));
    std::vector<int> status = Repeated(0x63, 12);
    for (int a : Repeated(0x36, 27)) status.push_back(a);
    for (int a : Repeated(0x31, 41)) status.push_back(a);
    EXPECT_EQ(ScreenAttributes(m, 1, 25, 80), status);

    const ConsoleState& console = m.Pc.Console;
    EXPECT_EQ(console.CursorColumn, 1);
    EXPECT_EQ(console.CursorRow, 8);
    EXPECT_EQ(console.WindowLeft, 1);
    EXPECT_EQ(console.WindowTop, 8);
    EXPECT_EQ(console.WindowRight, 60);
    EXPECT_EQ(console.WindowBottom, 24);
    EXPECT_EQ(console.Attribute & 0x70, 0);
    EXPECT_EQ(console.LastMode, 3);
    EXPECT_FALSE(m.Pc.Vga.Crtc.CursorShown());
}

TEST(MainScreenTest, TraceCanvasTakesTheIdentificationPanelsPlace) {
    TestMachine m;
    Settings.ScopeOn = 1;
    BuildMainScreen();
    for (int row = 2; row <= 6; ++row) {
        EXPECT_EQ(ScreenText(m, 1, row, 22), "║ " + Labels[row - 2] + " ") << "row " << row;
        EXPECT_EQ(ScreenText(m, 48, row, 1), "│");
        EXPECT_EQ(ScreenText(m, 80, row, 1), "║");
        for (int column = 49; column <= 79; ++column) {
            EXPECT_EQ(m.Character(column, row), 31 * (6 - row) + column - 49) << column << "," << row;
            EXPECT_EQ(m.Attribute(column, row), 11 + row - 2) << column << "," << row;
        }
    }
    EXPECT_EQ(ScreenText(m, 1, 25, 13), "█▓▒░ QEL ░▒▓ ");
    EXPECT_EQ(m.Pc.Console.CursorRow, 8);
}

TEST(MainScreenTest, RebuildsSaveTheModesPaletteAndExitRestoresIt) {
    TestMachine m;
    m.Pc.Console.LastMode = 1;  // started in a 40-column mode
    BuildMainScreen();
    EXPECT_EQ(m.Pc.Vga.Attribute.Palette, ProgramPalette);
    Settings.ScopeOn = 1;
    BuildMainScreen();
    Settings.ScopeOn = 0;
    BuildMainScreen();
    EXPECT_EQ(SavedPalette, AttributeController::DefaultPalette);
    EXPECT_EQ(m.Pc.Vga.Attribute.Palette, ProgramPalette);
    EXPECT_EQ(m.Pc.Vga.Seq.CharacterMapSelect, 0);  // the canvas of the second build went with the mode set
    EXPECT_FALSE(m.Pc.Vga.Seq.EightDotCharacters());

    RestoreScreen();
    EXPECT_EQ(m.Pc.Vga.Attribute.Palette, AttributeController::DefaultPalette);
    EXPECT_TRUE(m.Pc.Vga.Crtc.CursorShown());
    EXPECT_EQ(LastMode(), 3);
    const ConsoleState& console = m.Pc.Console;
    EXPECT_EQ(console.WindowLeft, 1);
    EXPECT_EQ(console.WindowTop, 1);
    EXPECT_EQ(console.WindowRight, 80);
    EXPECT_EQ(console.WindowBottom, 25);
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(ScreenText(m, 1, row, 80), std::string(80, ' ')) << "row " << row;
}

TEST(MainScreenTest, ExitClosesTheCanvasOnlyWhenTheTraceIsOn) {
    for (int scope : {0, 1}) {
        TestMachine m;
        Settings.ScopeOn = static_cast<std::uint8_t>(scope);
        BuildMainScreen();
        BiosRecorder recorder;
        m.Pc.Observer = &recorder;
        RestoreScreen();
        m.Pc.Observer = nullptr;

        EXPECT_EQ(recorder.CountOf(0x1103), scope) << "trace " << scope;
        EXPECT_FALSE(m.Pc.Vga.Seq.EightDotCharacters());
        EXPECT_EQ(m.Pc.Vga.Seq.CharacterMapSelect, 0);
        // Ends with the cursor shown and the sixteen saved registers written back in order.
        ASSERT_GE(recorder.Calls.size(), 17u);
        const std::size_t first = recorder.Calls.size() - 16;
        EXPECT_EQ(recorder.Calls[first - 1].AX >> 8, 0x01);
        EXPECT_EQ(recorder.Calls[first - 1].CX, 0x0607);
        for (std::size_t i = 0; i < 16; ++i) {
            const Registers& call = recorder.Calls[first + i];
            EXPECT_EQ(call.AX, 0x1000);
            EXPECT_EQ(static_cast<std::size_t>(call.BX & 0xFF), i);
            EXPECT_EQ(call.BX >> 8, SavedPalette[i]);
        }
    }
}

TEST(MainScreenTest, FailedRequirementsLeaveTheProgramsSetUp) {
    TestMachine m(MachineKind{.HasVga = false, .ProcessorClass = 2});
    Settings.ScopeOn = 1;
    try {
        BuildMainScreen();
        FAIL() << "the requirement check should end the program";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.Code, 0);
    }
    EXPECT_EQ(m.Pc.Vga.Attribute.Palette, ProgramPalette);
    EXPECT_FALSE(m.Pc.Vga.Crtc.CursorShown());
    for (int line = 0; line < 16; ++line) EXPECT_EQ(m.Pc.Vga.Planes[2][0xEF * 32 + line], 0xFF);
    EXPECT_EQ(ScreenText(m, 48, 7, 1), "╧");       // the frame stands,
    EXPECT_EQ(ScreenText(m, 1, 25, 1), " ");       // the status line is not drawn
    EXPECT_EQ(ScreenText(m, 1, 2, 23), "QEL Mathematik-Software");
}
