// The rows printed when the program ends show each cell as the terminal showed it: redefined glyphs as
// their block or braille characters, cells whose ink has the background's colour as blanks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/Launch.h"
#include "frontend/headless/HeadlessHost.h"
#include "frontend/terminal/TerminalPage.h"

namespace {

// UTF-8 (as the program writes it) into one code point per cell.
std::u32string Decoded(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : static_cast<char32_t>(lead & (0x7F >> length));
        for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        out += c;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// The printed rows as a grid of 80 x 25 cells, blanks where a row was cut short.
std::vector<std::u32string> Grid(const std::string& text) {
    std::vector<std::u32string> rows(25, std::u32string(80, U' '));
    std::size_t row = 0;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos && row < 25; end = text.find('\n', start)) {
        const std::u32string line = Decoded(text.substr(start, end - start));
        rows[row].replace(0, line.size(), line);
        ++row;
        start = end + 1;
    }
    return rows;
}

struct EndedRun {
    std::vector<std::u32string> Printed;
    TerminalPage Shown;  // what the terminal front end showed of the same screen, without colour
    std::vector<TerminalPage> ShownInColour;  // the same in 24-bit and in 256 colours
};

EndedRun BreakOff(const std::vector<std::string>& words) {
    LaunchOptions options;
    options.Seed = 7;
    options.ProgramWords = words;
    HeadlessHost host(ParseKeyScript("x +3000 CtrlBreak"));
    Machine machine(host, {});
    EXPECT_EQ(RunProgramOn(machine, options), 255);
    EndedRun run;
    run.Printed = Grid(ScreenRowsAsText(machine.Vga));
    TerminalPageReader reader(ColourMode::None);
    reader.Read(machine.Vga, run.Shown);
    for (const ColourMode mode : {ColourMode::TrueColour, ColourMode::Palette256}) {
        TerminalPageReader colourReader(mode);
        colourReader.Read(machine.Vga, run.ShownInColour.emplace_back());
    }
    return run;
}

char32_t ShownAt(const TerminalPage& page, int column, int row) {
    return page.Cells[static_cast<std::size_t>((row - 1) * 80 + column - 1)].Character;
}

bool Braille(char32_t c) { return c >= 0x2800 && c <= 0x28FF; }
bool Block(char32_t c) { return c >= 0x2580 && c <= 0x259F; }

}  // namespace

TEST(ScreenRowsTest, RowsLeftAfterCtrlBreakAreTheTerminalsCharacters) {
    const EndedRun run = BreakOff({"STAT", "4", "SCOPE"});
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(static_cast<std::uint32_t>(run.Printed[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)]),
                      static_cast<std::uint32_t>(ShownAt(run.Shown, column, row)))
                << "column " << column << " row " << row;
        }
    }
    // The trace canvas in braille and nothing else, the bars in block elements.
    int dots = 0;
    for (int row = 2; row <= 6; ++row) {
        for (int column = 49; column <= 79; ++column) {
            const char32_t c = run.Printed[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
            EXPECT_TRUE(c == U' ' || Braille(c)) << "canvas column " << column << " row " << row << ": U+" << std::hex << static_cast<std::uint32_t>(c);
            if (Braille(c)) ++dots;
        }
    }
    EXPECT_GE(dots, 31);  // the axis alone lights every canvas column
    int blocks = 0;
    for (int row = 12; row <= 18; ++row) {
        for (int column = 69; column <= 77; ++column) {
            const char32_t c = run.Printed[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
            EXPECT_TRUE(c == U' ' || Block(c)) << "bar column " << column << " row " << row << ": U+" << std::hex << static_cast<std::uint32_t>(c);
            if (Block(c)) ++blocks;
        }
    }
    EXPECT_GE(blocks, 3);  // half the games end at the first toss: its bar is three cells high
}

TEST(ScreenRowsTest, InkOfTheBackgroundsColourIsNotPrinted) {
    // Without a panel its place holds a frame drawn black on black.
    const EndedRun run = BreakOff({});
    for (int row = 9; row <= 21; ++row) {
        EXPECT_EQ(run.Printed[static_cast<std::size_t>(row - 1)].substr(60), std::u32string(20, U' ')) << "row " << row;
        for (int column = 61; column <= 80; ++column) {
            EXPECT_EQ(ShownAt(run.Shown, column, row), U' ') << column << "," << row;
            for (const TerminalPage& page : run.ShownInColour) EXPECT_EQ(ShownAt(page, column, row), U' ') << column << "," << row;
        }
    }
    EXPECT_EQ(run.Printed[0][0], U'╔');  // the header's frame is drawn in colour and printed
}
