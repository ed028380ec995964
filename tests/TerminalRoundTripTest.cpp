// The bytes the terminal front end writes, replayed into libvterm's model of a terminal, give back the
// emulated page: every cell's character and colours, in a terminal of the page's size or a larger one.
#include <gtest/gtest.h>

#include <string>
#include <vterm.h>

#include "frontend/terminal/ScreenWriter.h"
#include "frontend/terminal/TerminalLayout.h"
#include "frontend/terminal/TerminalPage.h"
#include "platform/Cp437.h"
#include "tests/TestHost.h"

namespace {

class TerminalModel {
public:
    TerminalModel(int columns, int rows) : Terminal(vterm_new(rows, columns)) {
        vterm_set_utf8(Terminal, 1);
        Screen = vterm_obtain_screen(Terminal);
        vterm_screen_enable_altscreen(Screen, 1);
        vterm_screen_reset(Screen, 1);
    }
    ~TerminalModel() { vterm_free(Terminal); }
    TerminalModel(const TerminalModel&) = delete;
    TerminalModel& operator=(const TerminalModel&) = delete;

    void Write(const std::string& bytes) { vterm_input_write(Terminal, bytes.data(), bytes.size()); }

    VTermScreenCell Cell(int column, int row) const {
        VTermScreenCell cell{};
        vterm_screen_get_cell(Screen, VTermPos{row, column}, &cell);
        return cell;
    }
    std::uint32_t Rgb(VTermColor colour) const {
        vterm_screen_convert_color_to_rgb(Screen, &colour);
        return (static_cast<std::uint32_t>(colour.rgb.red) << 16) | (static_cast<std::uint32_t>(colour.rgb.green) << 8) | colour.rgb.blue;
    }
    VTermPos Cursor() const {
        VTermPos position{};
        vterm_state_get_cursorpos(vterm_obtain_state(Terminal), &position);
        return position;
    }

private:
    VTerm* Terminal;
    VTermScreen* Screen;
};

// A page with every code, several colours, the program's status-line colours, a bar glyph of block 0
// and a canvas cell of block 1 holding one dot.
struct PageFixture {
    TestMachine M;

    PageFixture() {
        Adapter& vga = M.Pc.Vga;
        for (int cell = 0; cell < 2000; ++cell) {
            vga.Planes[0][static_cast<std::size_t>(cell) * 2] = static_cast<std::uint8_t>(cell);
            vga.Planes[1][static_cast<std::size_t>(cell) * 2] = static_cast<std::uint8_t>((cell / 7) & 0x77);  // bit 3 clear: block 0
        }
        vga.Attribute.Palette[3] = 38;  // orange
        vga.Attribute.Palette[6] = 54;  // yellow
        for (int column = 0; column < 80; ++column) Put(column, 24, 'Q', 0x63);
        Put(1, 0, 0x01, 0x07);  // where the pattern gives black on black the monitor shows no character
        for (std::size_t line = 0; line < 16; ++line) vga.Planes[2][0xF3 * 32 + line] = line < 13 ? 0x00 : 0xFF;
        Put(5, 10, 0xF3, 0x13);
        vga.Seq.CharacterMapSelect = 0x04;
        vga.Planes[2][0x4000 + 0x05 * 32 + 2] = 0x40;
        Put(6, 10, 0x05, 0x0B);
        vga.Crtc.CursorStart = 0x20;  // hidden, as the program keeps it
    }
    void Put(int column, int row, std::uint8_t character, std::uint8_t attribute) {
        M.Pc.Vga.Planes[0][static_cast<std::size_t>(row * 80 + column) * 2] = character;
        M.Pc.Vga.Planes[1][static_cast<std::size_t>(row * 80 + column) * 2] = attribute;
    }
};

void ExpectModelShows(const TerminalModel& model, const TerminalPage& page, ColourMode mode, int left, int top) {
    int wrong = 0;
    for (int cell = 0; cell < 2000 && wrong < 5; ++cell) {
        const int column = cell % 80;
        const int row = cell / 80;
        const TerminalCell& want = page.Cells[static_cast<std::size_t>(cell)];
        const VTermScreenCell got = model.Cell(left + column, top + row);
        bool same = got.chars[0] == static_cast<std::uint32_t>(want.Character) ||
                    (want.Character == U' ' && got.chars[0] == 0);
        if (mode == ColourMode::TrueColour) {
            same = same && model.Rgb(got.fg) == want.Look.Foreground && model.Rgb(got.bg) == want.Look.Background;
        } else if (mode == ColourMode::Palette256) {
            same = same && VTERM_COLOR_IS_INDEXED(&got.fg) && got.fg.indexed.idx == want.Look.Foreground &&
                   VTERM_COLOR_IS_INDEXED(&got.bg) && got.bg.indexed.idx == want.Look.Background;
        } else {
            same = same && (got.attrs.reverse != 0) == want.Look.Reverse;
        }
        if (!same) {
            ++wrong;
            ADD_FAILURE() << "cell " << column << "," << row << ": model has U+" << std::hex << got.chars[0]
                          << ", page has U+" << static_cast<std::uint32_t>(want.Character);
        }
    }
}

}  // namespace

TEST(TerminalRoundTripTest, FramesReplayedIntoATerminalModelGiveBackThePage) {
    PageFixture fixture;
    TerminalPageReader reader(ColourMode::TrueColour);
    TerminalPage page;
    reader.Read(fixture.M.Pc.Vga, page);

    // What the page is to show, independently of the front end's own mapping.
    EXPECT_EQ(page.Cells[65].Character, U'A');
    EXPECT_EQ(page.Cells[0x7F].Character, U'\u2302');
    EXPECT_EQ(page.Cells[0x01].Character, U'\u263A');
    EXPECT_EQ(page.Cells[24 * 80].Look, (Pen{0xFFAA00, 0xFFFF00, false}));
    EXPECT_EQ(page.Cells[10 * 80 + 5].Character, U'\u2582');
    EXPECT_EQ(page.Cells[10 * 80 + 6].Character, U'\u2801');

    TerminalModel model(80, 25);
    ScreenWriter writer(ColourMode::TrueColour);
    writer.UseSynchronizedOutput(true);
    std::string bytes;
    writer.AppendFrame(page, bytes);
    EXPECT_EQ(bytes.rfind("\x1b[?2026h", 0), 0u);
    EXPECT_EQ(bytes.substr(bytes.size() - 8), "\x1b[?2026l");
    model.Write(bytes);
    ExpectModelShows(model, page, ColourMode::TrueColour, 0, 0);

    // An unchanged page costs nothing.
    bytes.clear();
    writer.AppendFrame(page, bytes);
    EXPECT_EQ(bytes, "");

    // A few changes: only those cells are sent, and the model follows.
    fixture.Put(79, 24, 'Z', 0x36);
    fixture.Put(0, 0, 0xDB, 0x4E);
    fixture.Put(40, 12, 0x20, 0x70);
    fixture.M.Pc.Vga.Attribute.Palette[6] = 57;  // every cell in colour 6 changes its look
    fixture.M.Pc.Vga.Planes[2][0x4000 + 0x05 * 32 + 2] = 0x00;  // the canvas dot moves down and right
    fixture.M.Pc.Vga.Planes[2][0x4000 + 0x05 * 32 + 14] = 0x02;
    TerminalPage next;
    reader.Read(fixture.M.Pc.Vga, next);
    EXPECT_EQ(next.Cells[10 * 80 + 6].Character, U'\u2880');
    bytes.clear();
    writer.AppendFrame(next, bytes);
    model.Write(bytes);
    ExpectModelShows(model, next, ColourMode::TrueColour, 0, 0);
    EXPECT_LT(bytes.size(), 20000u);

    // The emulated cursor, once shown, is the terminal's cursor.
    fixture.M.Pc.Vga.Crtc.CursorStart = 0x06;
    fixture.M.Pc.Vga.Crtc.CursorLocationLow = 81;
    reader.Read(fixture.M.Pc.Vga, next);
    bytes.clear();
    writer.AppendFrame(next, bytes);
    model.Write(bytes);
    EXPECT_EQ(model.Cursor().row, 1);
    EXPECT_EQ(model.Cursor().col, 1);
    EXPECT_NE(bytes.find("\x1b[?25h"), std::string::npos);
}

TEST(TerminalRoundTripTest, LargerTerminalShowsThePageCentredIn256Colours) {
    PageFixture fixture;
    TerminalPage page;
    TerminalPageReader(ColourMode::Palette256).Read(fixture.M.Pc.Vga, page);
    const PagePlacement placement = PlacePage(101, 30);
    ASSERT_TRUE(placement.Fits);
    EXPECT_EQ(placement.Column, 10);
    EXPECT_EQ(placement.Row, 2);

    TerminalModel model(101, 30);
    ScreenWriter writer(ColourMode::Palette256);
    writer.PlaceAt(placement.Column, placement.Row);
    std::string bytes;
    writer.AppendFrame(page, bytes);
    model.Write(bytes);
    ExpectModelShows(model, page, ColourMode::Palette256, 10, 2);
    EXPECT_EQ(model.Cell(9, 2).chars[0], 0u);
    EXPECT_EQ(model.Cell(90, 26).chars[0], 0u);
    EXPECT_EQ(model.Cell(0, 0).chars[0], 0u);
}

TEST(TerminalRoundTripTest, WithoutColourLightBackgroundsAreReversed) {
    PageFixture fixture;
    TerminalPage page;
    TerminalPageReader(ColourMode::None).Read(fixture.M.Pc.Vga, page);
    TerminalModel model(80, 25);
    ScreenWriter writer(ColourMode::None);
    std::string bytes;
    writer.AppendFrame(page, bytes);
    EXPECT_EQ(bytes.find("38;"), std::string::npos);
    model.Write(bytes);
    ExpectModelShows(model, page, ColourMode::None, 0, 0);
    EXPECT_TRUE(page.Cells[24 * 80].Look.Reverse);  // orange on yellow
    // Characters in their background's colour (black on black, blue on blue) reach the terminal as
    // blanks, as the monitor shows them; the same code in visible colours is the character.
    for (const int cell : {2, 3, 17 * 7, 17 * 7 + 1}) {
        const VTermScreenCell shown = model.Cell(cell % 80, cell / 80);
        EXPECT_TRUE(shown.chars[0] == 0 || shown.chars[0] == U' ') << "cell " << cell << ": U+" << std::hex << shown.chars[0];
    }
    EXPECT_EQ(model.Cell(65, 0).chars[0], static_cast<std::uint32_t>(U'A'));
}

TEST(TerminalRoundTripTest, OutputHoldsNoControlCharacterOutsideEscapeSequences) {
    PageFixture fixture;
    TerminalPage page;
    TerminalPageReader(ColourMode::TrueColour).Read(fixture.M.Pc.Vga, page);
    ScreenWriter writer(ColourMode::TrueColour);
    std::string bytes;
    writer.AppendFrame(page, bytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0x1B) {
            ASSERT_LT(i + 1, bytes.size());
            ASSERT_EQ(bytes[i + 1], '[') << "at " << i;
            i += 2;
            while (i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7E)) ++i;
            continue;
        }
        ASSERT_TRUE(b >= 0x20 && b != 0x7F) << "control byte " << int(b) << " at " << i;
        // A two-byte UTF-8 character from C2 80 to C2 9F would be a C1 control.
        if (b == 0xC2) {
            ASSERT_GE(static_cast<unsigned char>(bytes[i + 1]), 0xA0) << "at " << i;
        }
    }
}

TEST(TerminalRoundTripTest, TooSmallTerminalGetsTheSizesInItsWidth) {
    TerminalModel model(30, 10);
    model.Write(TooSmallScreen(30, 10));
    std::string shown;
    for (int row = 0; row < 10; ++row) {
        std::string line;
        for (int column = 0; column < 30; ++column) {
            const std::uint32_t c = model.Cell(column, row).chars[0];
            line += c == 0 ? ' ' : static_cast<char>(c);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        shown += line + "\n";
    }
    EXPECT_NE(shown.find("80 x 25"), std::string::npos) << shown;
    EXPECT_NE(shown.find("30 x 10"), std::string::npos) << shown;
    EXPECT_FALSE(PlacePage(80, 24).Fits);
    EXPECT_FALSE(PlacePage(79, 25).Fits);
    EXPECT_TRUE(PlacePage(80, 25).Fits);

    // A terminal narrower than any word still gets the lines cut to its width.
    const std::string tiny = TooSmallScreen(4, 3);
    EXPECT_EQ(tiny.find("Terminal"), std::string::npos);
    EXPECT_NE(tiny.find("Term"), std::string::npos);
}
