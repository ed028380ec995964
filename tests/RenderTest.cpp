#include <gtest/gtest.h>

#include <memory>

#include "frontend/render/Png.h"
#include "frontend/render/Render.h"

namespace {

// An adapter in its mode 3 register state with empty planes, and a frame to draw it into.
class RenderTest : public ::testing::Test {
protected:
    std::unique_ptr<Adapter> Vga = std::make_unique<Adapter>();
    Frame Picture;

    void PutCell(int column, int row, std::uint8_t character, std::uint8_t attribute) {
        const auto offset = static_cast<std::size_t>((row * 80 + column) * 2);
        Vga->Planes[0][offset] = character;
        Vga->Planes[1][offset] = attribute;
    }
    // Every scan line of glyph `character` in font block `block` set to `bits`.
    void FillGlyph(int block, std::uint8_t character, std::uint8_t bits) {
        for (int line = 0; line < 16; ++line)
            Vga->Planes[2][Adapter::FontBlockOffset(block) + character * 32u + static_cast<unsigned>(line)] = bits;
    }
    void Draw(std::int64_t frameNumber = 0) { RenderFrame(*Vga, frameNumber, Picture); }
    // The text colour (0-15) whose RGB the dot shows, or -1.
    int ColourAt(int x, int y) const {
        for (int c = 0; c < 16; ++c)
            if (Vga->ColourRgb(c) == Picture.RgbAt(x, y)) return c;
        return -1;
    }
    // The colours of one scan line of a cell, left to right.
    std::vector<int> CellLine(int column, int row, int line) const {
        const int width = Vga->CharacterWidth();
        std::vector<int> colours;
        for (int x = 0; x < width; ++x) colours.push_back(ColourAt(column * width + x, row * 16 + line));
        return colours;
    }
};

TEST_F(RenderTest, FrameIs720DotsWideWithNineDotAnd640WithEight) {
    Draw();
    EXPECT_EQ(Picture.Width, 720);
    EXPECT_EQ(Picture.Height, 400);
    EXPECT_EQ(Picture.Pixels.size(), 720u * 400 * 3);

    Vga->Seq.ClockingMode = 0x01;
    Vga->Attribute.HorizontalPanning = 0x00;
    FillGlyph(0, 'A', 0x81);
    PutCell(1, 0, 'A', 0x1F);
    Draw();
    EXPECT_EQ(Picture.Width, 640);
    EXPECT_EQ(Picture.Pixels.size(), 640u * 400 * 3);
    // Cell 1 begins right after the 8 dots of cell 0, with no gap column.
    EXPECT_EQ(CellLine(1, 0, 0), (std::vector<int>{15, 1, 1, 1, 1, 1, 1, 15}));
    EXPECT_EQ(ColourAt(7, 0), 0);
    EXPECT_EQ(ColourAt(16, 0), 0);
}

TEST_F(RenderTest, NinthColumnRepeatsTheEighthOnlyForLineGraphicsCodes) {
    struct Case {
        std::uint8_t Character;
        std::uint8_t ModeControl;
        int Ninth;  // colour of the ninth dot: 15 foreground, 1 background
    };
    const Case cases[] = {
        {0xC4, 0x0C, 15}, {0xC0, 0x0C, 15}, {0xDF, 0x0C, 15},  // box drawing and blocks
        {0x41, 0x0C, 1},  {0xBF, 0x0C, 1},  {0xE0, 0x0C, 1},   // just outside C0h-DFh
        {0xC4, 0x08, 1},                                       // line graphics off
    };
    for (const Case& c : cases) {
        FillGlyph(0, c.Character, 0xFF);
        PutCell(3, 2, c.Character, 0x1F);
        Vga->Attribute.ModeControl = c.ModeControl;
        Draw();
        const std::vector<int> line = CellLine(3, 2, 5);
        EXPECT_EQ(line[7], 15) << std::hex << int{c.Character};
        EXPECT_EQ(line[8], c.Ninth) << std::hex << int{c.Character} << " mode control " << int{c.ModeControl};
    }
    // A line graphics code whose eighth dot is clear shows the background in the ninth as well.
    FillGlyph(0, 0xC4, 0xFE);
    Vga->Attribute.ModeControl = 0x0C;
    Draw();
    EXPECT_EQ(CellLine(3, 2, 5)[8], 1);
}

TEST_F(RenderTest, AttributeBitThreeAndTheMapSelectChooseTheFontBlock) {
    struct Case {
        std::uint8_t MapSelect;
        int BlockForBit3Clear;
        int BlockForBit3Set;
    };
    const Case cases[] = {{0x00, 0, 0}, {0x04, 0, 1}, {0x39, 5, 6}, {0x1B, 7, 2}};
    for (const Case& c : cases) {
        *Vga = Adapter{};
        Vga->Seq.CharacterMapSelect = c.MapSelect;
        // Every block holds a glyph for 'x' whose dots spell the block's number from the left.
        for (int block = 0; block < 8; ++block) FillGlyph(block, 'x', static_cast<std::uint8_t>(0x80 >> block));
        PutCell(0, 0, 'x', 0x07);
        PutCell(1, 0, 'x', 0x0F);
        Draw();
        const std::vector<int> plain = CellLine(0, 0, 0);
        const std::vector<int> bright = CellLine(1, 0, 0);
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(plain[static_cast<std::size_t>(x)], x == c.BlockForBit3Clear ? 7 : 0)
                << "map select " << std::hex << int{c.MapSelect} << " dot " << x;
            EXPECT_EQ(bright[static_cast<std::size_t>(x)], x == c.BlockForBit3Set ? 15 : 0)
                << "map select " << std::hex << int{c.MapSelect} << " dot " << x;
        }
    }
}

TEST_F(RenderTest, CursorCoversItsScanLinesAcrossTheCellWhileShown) {
    PutCell(10, 3, ' ', 0x1E);
    Vga->Crtc.CursorStart = 0x06;
    Vga->Crtc.CursorEnd = 0x07;
    Vga->Crtc.CursorLocationHigh = 0;
    Vga->Crtc.CursorLocationLow = 3 * 80 + 10;
    const std::vector<int> cursorLine(9, 14);
    const std::vector<int> blankLine(9, 1);

    Draw(0);
    for (int line = 0; line < 16; ++line)
        EXPECT_EQ(CellLine(10, 3, line), line == 6 || line == 7 ? cursorLine : blankLine) << "scan line " << line;
    EXPECT_EQ(CellLine(11, 3, 6), std::vector<int>(9, 0));

    // Blink: shown in frames 0-7 of every 16, hidden in 8-15.
    Draw(7);
    EXPECT_EQ(CellLine(10, 3, 6), cursorLine);
    Draw(8);
    EXPECT_EQ(CellLine(10, 3, 6), blankLine);
    Draw(16);
    EXPECT_EQ(CellLine(10, 3, 6), cursorLine);

    // Start line bit 5 switches it off; a start below the end shows nothing, as on the hardware.
    Vga->Crtc.CursorStart = 0x26;
    Draw(0);
    EXPECT_EQ(CellLine(10, 3, 6), blankLine);
    Vga->Crtc.CursorStart = 0x09;
    Draw(0);
    EXPECT_EQ(CellLine(10, 3, 7), blankLine);
    EXPECT_EQ(CellLine(10, 3, 9), blankLine);

    // A block cursor at the last cell, drawn over the glyph.
    FillGlyph(0, 'A', 0x18);
    PutCell(79, 24, 'A', 0x1E);
    Vga->Crtc.CursorStart = 0x00;
    Vga->Crtc.CursorEnd = 0x0F;
    Vga->Crtc.CursorLocationHigh = 1999 >> 8;
    Vga->Crtc.CursorLocationLow = 1999 & 0xFF;
    Draw(0);
    for (int line = 0; line < 16; ++line) EXPECT_EQ(CellLine(79, 24, line), cursorLine);
}

TEST_F(RenderTest, PanningMovesThePictureLeftAndBringsInTheNextCell) {
    // Cell 0 of row 0 has its leftmost dot set, cell 1 of row 0 its rightmost; row 1 starts with a full glyph.
    FillGlyph(0, 'L', 0x80);
    FillGlyph(0, 'R', 0x01);
    FillGlyph(0, 'F', 0xFF);
    PutCell(0, 0, 'L', 0x0F);
    PutCell(1, 0, 'R', 0x0F);
    PutCell(0, 1, 'F', 0x0E);
    struct Case {
        std::uint8_t ClockingMode;
        std::uint8_t Panning;
        int Shift;
    };
    const Case cases[] = {
        {0x00, 0x08, 0}, {0x00, 0x00, 1}, {0x00, 0x03, 4}, {0x00, 0x07, 8},  // 9 dots: 8 is the rest position
        {0x01, 0x00, 0}, {0x01, 0x01, 1}, {0x01, 0x07, 7},                   // 8 dots: 0 is
    };
    for (const Case& c : cases) {
        Vga->Seq.ClockingMode = c.ClockingMode;
        Vga->Attribute.HorizontalPanning = c.Panning;
        Draw();
        const int width = Vga->CharacterWidth();
        const int leftDot = -c.Shift;                  // where cell 0's leftmost dot lands
        const int rightDot = 2 * width - 1 - (width == 9 ? 1 : 0) - c.Shift;  // cell 1's eighth dot
        for (int x = 0; x < 2 * width; ++x) {
            const int expected = x == leftDot || x == rightDot ? 15 : 0;
            EXPECT_EQ(ColourAt(x, 0), expected) << "panning " << int{c.Panning} << " width " << width << " x " << x;
        }
        // The dots shifted in at the right edge of row 0 are the start of the cell after it, row 1's first.
        for (int x = Picture.Width - c.Shift; x < Picture.Width; ++x) EXPECT_EQ(ColourAt(x, 0), 14) << x;
        if (c.Shift < width) {
            EXPECT_EQ(ColourAt(Picture.Width - c.Shift - 1, 0), 0);
        }
    }
}

TEST_F(RenderTest, ColoursGoThroughThePaletteAndTheColourLookup) {
    FillGlyph(0, 'X', 0xF0);
    PutCell(0, 0, 'X', 0x13);
    Vga->Attribute.Palette[3] = 38;  // rgbRGB 100110: red 63, green 42, blue 0
    Draw();
    EXPECT_EQ(Picture.RgbAt(0, 0), 0xFFAA00u);
    EXPECT_EQ(Picture.RgbAt(5, 0), 0x0000AAu);

    // A colour lookup entry changed behind the palette register shows through, 6 bits widened to 8.
    Vga->Dac.Entries[38] = {10, 20, 30};
    Draw();
    EXPECT_EQ(Picture.RgbAt(0, 0), (10u * 255 / 63) << 16 | (20u * 255 / 63) << 8 | (30u * 255 / 63));
}

TEST_F(RenderTest, BlinkBitBlinksTheForegroundAndLimitsTheBackground) {
    FillGlyph(0, 'B', 0xFF);
    PutCell(0, 0, 'B', 0xCE);  // blink, background 4 (12 without blink), foreground 14
    PutCell(0, 1, ' ', 0xC0);
    Draw(0);
    EXPECT_EQ(ColourAt(0, 0), 14);
    EXPECT_EQ(ColourAt(8, 0), 4);
    EXPECT_EQ(ColourAt(0, 16), 4);
    Draw(15);
    EXPECT_EQ(ColourAt(0, 0), 14);
    Draw(16);
    EXPECT_EQ(ColourAt(0, 0), 4);
    Draw(32);
    EXPECT_EQ(ColourAt(0, 0), 14);

    Vga->Attribute.ModeControl = 0x04;  // blink off: bit 7 brightens the background
    Draw(16);
    EXPECT_EQ(ColourAt(0, 0), 14);
    EXPECT_EQ(ColourAt(8, 0), 12);
    EXPECT_EQ(ColourAt(0, 16), 12);
}

TEST_F(RenderTest, DisplayInputsChangeOnlyWithWhatThePictureShows) {
    auto inputs = [this](std::int64_t frameNumber) {
        auto gathered = std::make_unique<DisplayInputs>();
        GatherDisplayInputs(*Vga, frameNumber, *gathered);
        return gathered;
    };
    // The cursor hidden and nothing blinking: the blink phases do not matter.
    Vga->Crtc.CursorStart = 0x20;
    EXPECT_EQ(*inputs(0), *inputs(8));
    EXPECT_EQ(*inputs(0), *inputs(16));
    // A glyph in a block no cell shows does not matter; one in the shown block does.
    const auto before = inputs(0);
    Vga->Planes[2][Adapter::FontBlockOffset(1) + 5] = 0xFF;
    EXPECT_EQ(*before, *inputs(0));
    Vga->Seq.CharacterMapSelect = 0x04;
    EXPECT_NE(*before, *inputs(0));
    // A shown cursor's phase matters, and so does a blinking cell's.
    Vga->Crtc.CursorStart = 0x06;
    EXPECT_NE(*inputs(0), *inputs(8));
    Vga->Crtc.CursorStart = 0x20;
    PutCell(5, 5, 'A', 0x87);
    EXPECT_EQ(*inputs(0), *inputs(8));
    EXPECT_NE(*inputs(0), *inputs(16));
    Vga->Attribute.ModeControl = 0x04;
    EXPECT_EQ(*inputs(0), *inputs(16));
}

TEST(PngTest, WrittenFrameReadsBackDotForDot) {
    Frame frame;
    frame.Width = 640;
    frame.Pixels.resize(640u * 400 * 3);
    for (std::size_t i = 0; i < frame.Pixels.size(); ++i) frame.Pixels[i] = static_cast<std::uint8_t>(i * 7 % 251);
    const std::string path = ::testing::TempDir() + "render-test-frame.png";
    ASSERT_TRUE(WritePng(path, frame));
    const std::optional<Frame> back = ReadPng(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Width, 640);
    EXPECT_EQ(back->Height, 400);
    EXPECT_EQ(back->Pixels, frame.Pixels);
    std::remove(path.c_str());

    EXPECT_FALSE(ReadPng(::testing::TempDir() + "no-such-frame.png").has_value());
    EXPECT_FALSE(WritePng(::testing::TempDir() + "no-such-directory/frame.png", frame));
}

}  // namespace
