// The console runtime: window, wrap and scroll, colours, keyboard, time and exit.

#include <gtest/gtest.h>

#include "platform/Cpu.h"
#include "tests/TestHost.h"

namespace {

// Fills the screen with a pattern so that changes outside a window show.
void FillPattern() {
    for (std::uint16_t cell = 0; cell < 2000; ++cell) PokeWord(0xB800, static_cast<std::uint16_t>(cell * 2), 0x5E2A);
}

}  // namespace

TEST(ConsoleTest, WritingTheLastColumnWrapsAtOnceAndTheBottomLineScrollsOnlyTheWindow) {
    TestMachine t;
    FillPattern();
    // The window is 60 columns wide and 17 rows high, rows 8 to 24. Cursor positions in the
    // console state count from the screen's corner, not the window's, so the cleared window has
    // its cursor in row 8.
    SetWindow(1, 8, 60, 24);
    SetTextBackground(0);
    SetTextColour(6);
    ClearWindow();
    EXPECT_EQ(t.Pc.Console.CursorRow, 8);
    Text line;
    for (int i = 0; i < 60; ++i) line.Append(static_cast<std::uint8_t>('A' + i % 26));
    WriteText(line);
    EXPECT_EQ(t.Pc.Console.CursorColumn, 1);
    EXPECT_EQ(t.Pc.Console.CursorRow, 9) << "the 60th character moves the cursor to the next line";
    // The 60th character has index 59, and 59 % 26 = 7 makes it an 'H'.
    EXPECT_EQ(t.Character(60, 8), 'A' + 59 % 26);
    EXPECT_EQ(t.Attribute(60, 8), 0x06);

    // From row 9, fifteen breaks lead exactly to row 24, the last of the window, without scrolling
    // yet.
    for (int i = 0; i < 15; ++i) WriteLineBreak();
    EXPECT_EQ(t.Pc.Console.CursorRow, 24);
    WriteText(Cp437("x"));
    WriteLineBreak();  // scrolls: row 8's line is lost, row 24 blank
    EXPECT_EQ(t.Character(1, 8), 0x20);
    EXPECT_EQ(t.Character(1, 23), 'x');
    EXPECT_EQ(t.Character(1, 24), 0x20);
    EXPECT_EQ(t.Attribute(1, 24), 0x06);
    EXPECT_EQ(t.Character(61, 8), 0x2A) << "nothing outside the window changes";
    EXPECT_EQ(t.Character(1, 7), 0x2A);
    EXPECT_EQ(t.Character(1, 25), 0x2A);
    EXPECT_EQ(t.Pc.Console.CursorRow, 24);
    // The hardware cursor follows: column 1 of row 24 is cell 23 * 80 = 1840.
    EXPECT_EQ(t.Pc.Vga.Crtc.CursorCell(), 23 * 80);
}

TEST(ConsoleTest, WritingPastTheLastLineScrollsTheWindow) {
    TestMachine t;
    SetWindow(1, 8, 60, 24);
    // Sixteen breaks take the cursor from row 8 to row 24. The 60th '#' then fills that line and
    // the wrap scrolls it up to row 23, which leaves the 61st alone at the start of row 24.
    for (int i = 0; i < 16; ++i) WriteLineBreak();
    Text line;
    for (int i = 0; i < 61; ++i) line.Append('#');
    WriteText(line);
    EXPECT_EQ(t.Character(1, 23), '#');
    EXPECT_EQ(t.Character(1, 24), '#');
    EXPECT_EQ(t.Character(2, 24), 0x20);
}

TEST(ConsoleTest, IntegersAndColours) {
    TestMachine t;
    SetTextBackground(1);
    SetTextColour(14);
    WriteInteger(4, 3);
    // Written as a subtraction because 2147483648 does not fit an int. The second argument is a
    // minimum width: 4 is padded to three places, while this number takes all its 11 characters
    // despite the 0.
    WriteInteger(-2147483647 - 1, 0);
    WriteInteger(256, 3);
    const char* expected = "  4-2147483648256";
    for (int i = 0; expected[i] != '\0'; ++i) EXPECT_EQ(t.Character(i + 1, 1), expected[i]) << i;
    EXPECT_EQ(t.Attribute(1, 1), 0x1E);
    // Only the low four bits of 0x8F are taken; background 1 stays, which gives 0x1F.
    SetTextColour(0x8F);
    EXPECT_EQ(t.Pc.Console.Attribute, 0x1F) << "text colour clears the blink bit";
}

TEST(ConsoleTest, TextModeResetsWindowAttributeAndRecordsTheMode) {
    TestMachine t;
    SetWindow(1, 8, 60, 24);
    SetTextColour(4);
    SetTextMode(3);
    EXPECT_EQ(t.Pc.Console.WindowBottom, 25);
    EXPECT_EQ(t.Pc.Console.Attribute, 0x07);
    EXPECT_EQ(LastMode(), 3);
    // The left edge, 10, lies beyond the right edge, 9, so the full-width window set by the text
    // mode remains.
    SetWindow(10, 5, 9, 6);  // not a window: ignored
    EXPECT_EQ(t.Pc.Console.WindowLeft, 1);
}

TEST(ConsoleTest, ExtendedKeysArriveAsZeroThenScanCode) {
    TestMachine t;
    t.Pc.Keys.PushExtended(ScanCode::F1);
    t.Pc.Keys.PushCharacter('s');
    EXPECT_TRUE(KeyPending());
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_TRUE(KeyPending()) << "the scan code is pending at once";
    EXPECT_EQ(ReadKey(), 0x3B);
    EXPECT_EQ(ReadKey(), 's');
    EXPECT_FALSE(KeyPending());
}

TEST(ConsoleTest, TheBufferHoldsFifteenKeys) {
    TestMachine t;
    // Five more than fit. The keys read back start at 'a', so it is the late ones that are
    // dropped, from 'p' on.
    for (int i = 0; i < 20; ++i) t.Pc.Keys.PushCharacter(static_cast<std::uint8_t>('a' + i));
    int read = 0;
    while (KeyPending()) {
        EXPECT_EQ(ReadKey(), 'a' + read);
        ++read;
    }
    EXPECT_EQ(read, 15);
}

TEST(ConsoleTest, VirtualTimeMovesOnlyWhenWaiting) {
    TestMachine t;
    Delay(0);
    EXPECT_EQ(t.Host.Clock, 0);
    Delay(250);
    // The clock counts nanoseconds and Delay takes milliseconds. Exact equality works because
    // nothing but waiting moves this clock.
    EXPECT_EQ(t.Host.Clock, 250'000'000);
    EXPECT_FALSE(KeyPending());
    EXPECT_EQ(t.Host.Clock, 251'000'000) << "an empty key check lets 1 ms pass";
    EXPECT_EQ(t.Pc.Run([] { ReadKey(); }), 3) << "a key wait with no key to come ends the test host";
}

TEST(ConsoleTest, CtrlBreakIsNoticedAtOutputAndEndsWith255) {
    TestMachine t;
    SetWindow(1, 8, 60, 24);
    // The waiting 'x' shows below that Ctrl-Break also throws away keys typed before it.
    t.Pc.Keys.PushCharacter('x');
    t.Pc.Keys.PressBreak();
    EXPECT_TRUE(KeyPending());
    // The break takes effect before any of the text appears: ^C stands at the window's first cell,
    // where the 'H' would have gone.
    const int code = t.Pc.Run([] { WriteText(Cp437("Hallo")); });
    EXPECT_EQ(code, 255);
    EXPECT_EQ(t.Character(1, 8), '^');
    EXPECT_EQ(t.Character(2, 8), 'C');
    EXPECT_EQ(t.Pc.Console.CursorRow, 9);
    EXPECT_TRUE(t.Pc.Keys.Empty()) << "the type-ahead buffer is emptied";
}

TEST(ConsoleTest, CtrlBreakIsNoticedAtAKeyRead) {
    TestMachine t;
    t.Pc.Keys.PressBreak();
    // No character was pushed, so only the pending Ctrl-Break can end this run with 255.
    EXPECT_EQ(t.Pc.Run([] {
        while (!KeyPending()) {}
        ReadKey();
    }), 255);
    EXPECT_EQ(t.Character(1, 1), '^');
}

TEST(ConsoleTest, ExitCarriesItsCode) {
    TestMachine t;
    EXPECT_EQ(t.Pc.Run([] { ExitProgram(7); }), 7);
    // A program that simply returns counts as exit code 0.
    EXPECT_EQ(t.Pc.Run([] {}), 0);
}

TEST(ConsoleTest, ProcessorClassComesFromTheMachine) {
    TestMachine t(MachineKind{true, 0});
    EXPECT_EQ(ProcessorClass(), 0);
}
