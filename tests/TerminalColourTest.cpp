/*
 * Pins down how colours reach a terminal: which colour mode is chosen, which palette index stands
 * for an RGB value, and which escape sequences switch from one pen to the next. The chosen mode
 * goes into PenFor, and the pens it makes go with the same mode into AppendPenChange. Settings are
 * passed as arguments, so the cases do not depend on the environment the tests run in.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/terminal/TerminalColour.h"

TEST(TerminalColourTest, ModeFollowsTheOptionThenNoColorThenColorterm) {
    // A null NoColour or ColourTerm stands for an unset variable.
    struct Case {
        ColourDepth Requested;
        const char* NoColour;
        const char* ColourTerm;
        ColourMode Expected;
    };
    const Case cases[] = {
        {ColourDepth::Auto, nullptr, "truecolor", ColourMode::TrueColour},
        {ColourDepth::Auto, nullptr, "24bit", ColourMode::TrueColour},
        {ColourDepth::Auto, nullptr, nullptr, ColourMode::Palette256},
        {ColourDepth::Auto, nullptr, "yes", ColourMode::Palette256},
        {ColourDepth::Auto, "1", "truecolor", ColourMode::None},
        {ColourDepth::Auto, "", "truecolor", ColourMode::TrueColour},  // NO_COLOR counts only when not empty
        {ColourDepth::TrueColour, "1", nullptr, ColourMode::TrueColour},  // the option wins over both
        {ColourDepth::Palette256, nullptr, "truecolor", ColourMode::Palette256},
        {ColourDepth::None, nullptr, "truecolor", ColourMode::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseColourMode(c.Requested, c.NoColour, c.ColourTerm), c.Expected)
            << (c.NoColour ? c.NoColour : "-") << " " << (c.ColourTerm ? c.ColourTerm : "-");
    }
}

TEST(TerminalColourTest, NearestOf256Colours) {
    struct Case {
        std::uint32_t Rgb;
        int Expected;
    };
    // A cube index is 16 + 36r + 6g + b over the levels 0, 95, 135, 175, 215 and 255: FFAA00 takes
    // steps 5, 3 and 0, giving 16 + 180 + 18 = 214. The grey ramp starts at 232 with level 8 and
    // rises by 10, so 808080 (128) is 232 + 12 = 244.
    const Case cases[] = {
        {0x000000, 16},  {0xFFFFFF, 231}, {0xAA0000, 124}, {0x0000AA, 19},  {0x55FF55, 83},
        {0xFFAA00, 214},  // colour 3 of the program's palette, orange
        {0xFFFF00, 226},  // colour 6, yellow
        {0x808080, 244},  // a grey lies on the grey ramp, not in the cube
        {0x555555, 240},  {0xAAAAAA, 248},
    };
    for (const Case& c : cases) EXPECT_EQ(NearestPaletteColour(c.Rgb), c.Expected) << std::hex << c.Rgb;
}

TEST(TerminalColourTest, PenChangesAsSgrSequences) {
    std::string out;
    const Pen orangeOnYellow = PenFor(ColourMode::TrueColour, 0xFFAA00, 0xFFFF00);
    // With no previous pen both colours have to be written.
    AppendPenChange(ColourMode::TrueColour, nullptr, orangeOnYellow, out);
    EXPECT_EQ(out, "\x1b[38;2;255;170;0;48;2;255;255;0m");

    out.clear();
    AppendPenChange(ColourMode::TrueColour, &orangeOnYellow, orangeOnYellow, out);
    EXPECT_EQ(out, "");

    out.clear();
    const Pen blueOnYellow = PenFor(ColourMode::TrueColour, 0x0000AA, 0xFFFF00);
    // The background stays the same, so its 48 part is left out.
    AppendPenChange(ColourMode::TrueColour, &orangeOnYellow, blueOnYellow, out);
    EXPECT_EQ(out, "\x1b[38;2;0;0;170m");

    out.clear();
    const Pen indexed = PenFor(ColourMode::Palette256, 0xFFAA00, 0xFFFF00);
    AppendPenChange(ColourMode::Palette256, nullptr, indexed, out);
    EXPECT_EQ(out, "\x1b[38;5;214;48;5;226m");

    // Without colour, a background lighter than its foreground is shown in reverse video.
    const Pen light = PenFor(ColourMode::None, 0x0000AA, 0xFFAA00);
    const Pen dark = PenFor(ColourMode::None, 0xFFFFFF, 0x0000AA);
    EXPECT_TRUE(light.Reverse);
    EXPECT_FALSE(dark.Reverse);
    out.clear();
    AppendPenChange(ColourMode::None, &dark, light, out);
    AppendPenChange(ColourMode::None, &light, dark, out);
    EXPECT_EQ(out, "\x1b[0;7m\x1b[0m");
    // Both backgrounds are the lighter colour, so the pens are equal although their colours
    // differ.
    EXPECT_EQ(PenFor(ColourMode::None, 0x0000AA, 0xFFAA00), PenFor(ColourMode::None, 0x00AA00, 0xFFFFFF));
}
