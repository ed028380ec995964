#pragma once
// The emulated VGA adapter: four 64 KiB planes, the register blocks the program programs, the colour
// lookup and the processor's view of A0000h-BFFFFh decoded from those registers.

#include <array>
#include <cstdint>

using Nanos = std::int64_t;

// Miscellaneous output register (write 3C2h, read 3CCh).
struct MiscOutput {
    // bit 0 colour I/O addresses, bit 1 RAM enabled, bits 3-2 clock select, bit 5 odd/even page,
    // bits 7-6 sync polarity (01 = 400 lines).
    std::uint8_t Value = 0x67;

    std::uint8_t Read() const { return Value; }
    void Write(std::uint8_t value) { Value = value; }
    // Clock select 01 is the 28.322 MHz dot clock of 9-dot text; 00 the 25.175 MHz one of 8-dot text.
    int ClockSelect() const { return (Value >> 2) & 3; }
};

// Sequencer (index 3C4h, data 3C5h).
struct Sequencer {
    std::uint8_t Index = 0;
    std::uint8_t Reset = 0x03;               // 00h: bit 0 asynchronous, bit 1 synchronous; 03h runs
    std::uint8_t ClockingMode = 0x00;        // 01h: bit 0 set gives 8-dot characters
    std::uint8_t MapMask = 0x03;             // 02h: bits 0-3 enable processor writes to planes 0-3
    std::uint8_t CharacterMapSelect = 0x00;  // 03h: font blocks for attribute bit 3 clear and set
    std::uint8_t MemoryMode = 0x02;          // 04h: bit 1 extended memory, bit 2 sequential, bit 3 chain-4

    std::uint8_t Read(std::uint8_t index) const;
    void Write(std::uint8_t index, std::uint8_t value);

    bool EightDotCharacters() const { return (ClockingMode & 0x01) != 0; }
    // The font block for cells whose attribute bit 3 is clear (first) or set (second).
    int FontBlockForBit3Clear() const { return (CharacterMapSelect & 0x03) | ((CharacterMapSelect >> 2) & 0x04); }
    int FontBlockForBit3Set() const { return ((CharacterMapSelect >> 2) & 0x03) | ((CharacterMapSelect >> 3) & 0x04); }
};

// Graphics controller (index 3CEh, data 3CFh).
struct GraphicsController {
    std::uint8_t Index = 0;
    std::uint8_t ReadMapSelect = 0x00;   // 04h: plane read in read mode 0
    std::uint8_t GraphicsMode = 0x10;    // 05h: bit 4 odd/even reads, bit 3 read mode, bits 1-0 write mode
    std::uint8_t Miscellaneous = 0x0E;   // 06h: bit 0 graphics, bit 1 chain odd/even, bits 3-2 memory map

    std::uint8_t Read(std::uint8_t index) const;
    void Write(std::uint8_t index, std::uint8_t value);

    // Bits 3-2: 00 A0000h 128 KiB, 01 A0000h 64 KiB, 10 B0000h 32 KiB, 11 B8000h 32 KiB.
    int MemoryMap() const { return (Miscellaneous >> 2) & 3; }
};

// Attribute controller (index and data both through 3C0h, read data 3C1h).
struct AttributeController {
    static constexpr std::array<std::uint8_t, 16> DefaultPalette = {
        0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

    std::uint8_t Index = 0x20;        // bits 4-0 the register, bit 5 palette address source (display on)
    bool DataNext = false;            // the flip-flop: false when 3C0h takes an index next
    std::array<std::uint8_t, 16> Palette = DefaultPalette;  // 00h-0Fh: 6-bit colour per text colour
    std::uint8_t ModeControl = 0x0C;       // 10h: bit 2 line graphics, bit 3 blink
    std::uint8_t Overscan = 0x00;          // 11h
    std::uint8_t ColourPlaneEnable = 0x0F; // 12h
    std::uint8_t HorizontalPanning = 0x08; // 13h: with 9-dot characters 8 means no shift
    std::uint8_t ColourSelect = 0x00;      // 14h

    std::uint8_t Read(std::uint8_t index) const;
    void Write(std::uint8_t index, std::uint8_t value);
    // A byte written to 3C0h: an index or a value, as the flip-flop says.
    void WritePort(std::uint8_t value);
};

// CRT controller (index 3D4h, data 3D5h): only the text cursor's shape and place.
struct CrtController {
    std::uint8_t Index = 0;
    std::uint8_t CursorStart = 0x0D;     // 0Ah: bit 5 switches the cursor off
    std::uint8_t CursorEnd = 0x0E;       // 0Bh
    std::uint8_t CursorLocationHigh = 0; // 0Eh
    std::uint8_t CursorLocationLow = 0;  // 0Fh

    std::uint8_t Read(std::uint8_t index) const;
    void Write(std::uint8_t index, std::uint8_t value);

    bool CursorShown() const { return (CursorStart & 0x20) == 0; }
    int CursorCell() const { return (CursorLocationHigh << 8) | CursorLocationLow; }
};

// The colour lookup (DAC): 256 entries of 6-bit red, green and blue (write index 3C8h, read index 3C7h, data 3C9h).
struct ColourLookup {
    struct Entry {
        std::uint8_t Red = 0;
        std::uint8_t Green = 0;
        std::uint8_t Blue = 0;
    };
    std::array<Entry, 256> Entries = Defaults();
    std::uint8_t WriteIndex = 0;
    std::uint8_t ReadIndex = 0;
    std::uint8_t Component = 0;  // 0 red, 1 green, 2 blue of the entry being transferred

    // Entries 0-63 as the text mode loads them: a 6-bit value rgbRGB gives 42 R + 21 r per channel.
    static constexpr std::array<Entry, 256> Defaults() {
        std::array<Entry, 256> e{};
        for (int v = 0; v < 64; ++v) {
            auto channel = [v](int primaryBit, int secondaryBit) {
                return static_cast<std::uint8_t>(((v >> primaryBit) & 1) * 42 + ((v >> secondaryBit) & 1) * 21);
            };
            e[static_cast<std::size_t>(v)] = {channel(2, 5), channel(1, 4), channel(0, 3)};
        }
        return e;
    }
    std::uint8_t ReadData();
    void WriteData(std::uint8_t value);
};

// Text mode 3 timing: 449 lines of 900 dots at 28.322 MHz (or 800 at 25.175 MHz), about 70.09 frames a second.
struct DisplayTiming {
    static constexpr Nanos FrameNanos = 14'268'062;  // 449 x 900 / 28.322 MHz
    static constexpr int LinesPerFrame = 449;
    static constexpr int VisibleLines = 400;
    static constexpr int VerticalSyncFirstLine = 412;
    static constexpr int VerticalSyncEndLine = 414;

    static int LineAt(Nanos now);
    // Input status 1, bit 3: vertical retrace; bit 0: the beam outside the shown area.
    static std::uint8_t InputStatusAt(Nanos now);
    // The first moment after `now` at which bit 3 of input status 1 changes.
    static Nanos NextRetraceEdge(Nanos now);
    // The start of the next vertical retrace strictly after `now`.
    static Nanos NextRetraceStart(Nanos now);
    // The start of the next frame strictly after `now`: the monitor's next picture, at most a frame away.
    static Nanos NextFrameStart(Nanos now);
};

struct Adapter {
    static constexpr std::size_t PlaneSize = 0x10000;
    static constexpr int Columns = 80;
    static constexpr int Rows = 25;

    std::array<std::array<std::uint8_t, PlaneSize>, 4> Planes{};
    MiscOutput Misc;
    Sequencer Seq;
    GraphicsController Graphics;
    AttributeController Attribute;
    CrtController Crtc;
    ColourLookup Dac;

    // The processor's view of A0000h-BFFFFh, decoded from the memory map, odd/even, map mask and
    // read map select registers. Addresses outside the mapped window read FFh and ignore writes.
    std::uint8_t CpuRead(std::uint32_t linear) const;
    void CpuWrite(std::uint32_t linear, std::uint8_t value);

    // What the display shows: cell i (0-1999) in planes 0 and 1, glyphs in plane 2.
    std::uint8_t CellCharacter(int cell) const { return Planes[0][static_cast<std::size_t>(cell) * 2]; }
    std::uint8_t CellAttribute(int cell) const { return Planes[1][static_cast<std::size_t>(cell) * 2]; }
    // Plane-2 offset of font block n: (n and 3) x 4000h + (n shr 2) x 2000h.
    static std::size_t FontBlockOffset(int block) {
        return static_cast<std::size_t>(block & 3) * 0x4000 + static_cast<std::size_t>(block >> 2) * 0x2000;
    }
    // The 16 scan lines of the glyph that a cell with this character and attribute shows.
    const std::uint8_t* GlyphFor(std::uint8_t character, std::uint8_t attribute) const {
        const int block = (attribute & 0x08) ? Seq.FontBlockForBit3Set() : Seq.FontBlockForBit3Clear();
        return &Planes[2][FontBlockOffset(block) + static_cast<std::size_t>(character) * 32];
    }
    // The 24-bit colour shown for text colour 0-15: palette register, colour select, colour lookup.
    std::uint32_t ColourRgb(int textColour) const;
    int CharacterWidth() const { return Seq.EightDotCharacters() ? 8 : 9; }
};
