// The emulated VGA adapter's registers, timing and memory decode.

#include "platform/Adapter.h"

// Models a VGA adapter at register level: masked register writes and their reads, beam timing, and
// the routes from processor addresses to plane bytes and from text colours to RGB. An index
// without storage reads 0 and drops its write. CpuRead and CpuWrite decode the current graphics
// controller and sequencer values on each access, so a register change affects the very next one.
// The timing functions keep no state and derive their results from the moment passed in.
std::uint8_t Sequencer::Read(std::uint8_t index) const {
    switch (index) {
        case 0x00: return Reset;
        case 0x01: return ClockingMode;
        case 0x02: return MapMask;
        case 0x03: return CharacterMapSelect;
        case 0x04: return MemoryMode;
        default: return 0x00;
    }
}

void Sequencer::Write(std::uint8_t index, std::uint8_t value) {
    switch (index) {
        case 0x00: Reset = value & 0x03; break;
        case 0x01: ClockingMode = value; break;
        case 0x02: MapMask = value & 0x0F; break;
        case 0x03: CharacterMapSelect = value & 0x3F; break;
        case 0x04: MemoryMode = value & 0x0E; break;
        default: break;
    }
}

std::uint8_t GraphicsController::Read(std::uint8_t index) const {
    switch (index) {
        case 0x04: return ReadMapSelect;
        case 0x05: return GraphicsMode;
        case 0x06: return Miscellaneous;
        default: return 0x00;
    }
}

void GraphicsController::Write(std::uint8_t index, std::uint8_t value) {
    switch (index) {
        case 0x04: ReadMapSelect = value & 0x03; break;
        case 0x05: GraphicsMode = value & 0x7B; break;
        case 0x06: Miscellaneous = value & 0x0F; break;
        default: break;
    }
}

std::uint8_t AttributeController::Read(std::uint8_t index) const {
    if (index < 0x10) return Palette[index];
    switch (index) {
        case 0x10: return ModeControl;
        case 0x11: return Overscan;
        case 0x12: return ColourPlaneEnable;
        case 0x13: return HorizontalPanning;
        case 0x14: return ColourSelect;
        default: return 0x00;
    }
}

void AttributeController::Write(std::uint8_t index, std::uint8_t value) {
    if (index < 0x10) {
        Palette[index] = value & 0x3F;
        return;
    }
    switch (index) {
        case 0x10: ModeControl = value; break;
        case 0x11: Overscan = value; break;
        case 0x12: ColourPlaneEnable = value & 0x0F; break;
        case 0x13: HorizontalPanning = value & 0x0F; break;
        case 0x14: ColourSelect = value & 0x0F; break;
        default: break;
    }
}

// Index and data share one port, so each write flips DataNext, whichever kind it was. Index keeps
// bit 5, the display-on bit, while the register number uses only bits 4-0: 33h then 08h puts 8
// into register 13h.
void AttributeController::WritePort(std::uint8_t value) {
    if (!DataNext) {
        Index = value & 0x3F;
    } else {
        Write(Index & 0x1F, value);
    }
    DataNext = !DataNext;
}

std::uint8_t CrtController::Read(std::uint8_t index) const {
    switch (index) {
        case 0x0A: return CursorStart;
        case 0x0B: return CursorEnd;
        case 0x0E: return CursorLocationHigh;
        case 0x0F: return CursorLocationLow;
        default: return 0x00;
    }
}

void CrtController::Write(std::uint8_t index, std::uint8_t value) {
    switch (index) {
        case 0x0A: CursorStart = value & 0x3F; break;
        case 0x0B: CursorEnd = value & 0x7F; break;
        case 0x0E: CursorLocationHigh = value; break;
        case 0x0F: CursorLocationLow = value; break;
        default: break;
    }
}

// Component is shared with WriteData, so a transfer broken off partway makes the next one start in
// mid-entry unless Component is reset. After blue the 8-bit index steps on and wraps from 255 to
// 0.
std::uint8_t ColourLookup::ReadData() {
    const Entry& entry = Entries[ReadIndex];
    const std::uint8_t value = Component == 0 ? entry.Red : Component == 1 ? entry.Green : entry.Blue;
    if (++Component == 3) {
        Component = 0;
        ++ReadIndex;
    }
    return value;
}

void ColourLookup::WriteData(std::uint8_t value) {
    Entry& entry = Entries[WriteIndex];
    (Component == 0 ? entry.Red : Component == 1 ? entry.Green : entry.Blue) = value & 0x3F;
    if (++Component == 3) {
        Component = 0;
        ++WriteIndex;
    }
}

namespace {
// How far into its frame the beam is at `now` (also for moments before the clock's start).
constexpr Nanos PhaseInFrame(Nanos now) {
    // The % operator keeps the sign of a negative moment; adding a frame and reducing again gives
    // 0 to FrameNanos - 1. A moment of -1 becomes 14268061, the end of a frame.
    return ((now % DisplayTiming::FrameNanos) + DisplayTiming::FrameNanos) % DisplayTiming::FrameNanos;
}
}  // namespace

int DisplayTiming::LineAt(Nanos now) {
    const Nanos phase = PhaseInFrame(now);
    // Multiplying before dividing keeps the fraction of a line; the product stays near 6.4
    // billion, which needs the 64-bit type.
    return static_cast<int>(phase * LinesPerFrame / FrameNanos);
}

std::uint8_t DisplayTiming::InputStatusAt(Nanos now) {
    const int line = LineAt(now);
    const bool retrace = line >= VerticalSyncFirstLine && line < VerticalSyncEndLine;
    // Horizontal blanking: the last 20 of the 100 character clocks of every line.
    const Nanos phase = PhaseInFrame(now);
    // The remainder is the position within the line, scaled so that a whole line equals
    // FrameNanos.
    const Nanos intoLine = phase * LinesPerFrame % FrameNanos;
    const bool horizontalBlank = intoLine * 100 / FrameNanos >= 80;
    const bool blank = line >= VisibleLines || horizontalBlank;
    return static_cast<std::uint8_t>((retrace ? 0x08 : 0x00) | (blank ? 0x01 : 0x00));
}

namespace {
// The first moment of line `line` within a frame: the smallest phase whose line number reaches it.
constexpr Nanos LineStart(int line) {
    return (static_cast<Nanos>(line) * DisplayTiming::FrameNanos + DisplayTiming::LinesPerFrame - 1) /
           DisplayTiming::LinesPerFrame;
}
}  // namespace

Nanos DisplayTiming::NextRetraceEdge(Nanos now) {
    const Nanos frameStart = now - PhaseInFrame(now);
    // The candidates stand in rising order, so the first one past now is the nearest edge. The
    // third serves moments at or after the end of this frame's retrace.
    for (const Nanos candidate : {frameStart + LineStart(VerticalSyncFirstLine), frameStart + LineStart(VerticalSyncEndLine),
                                  frameStart + FrameNanos + LineStart(VerticalSyncFirstLine)}) {
        if (candidate > now) return candidate;
    }
    return frameStart + FrameNanos + LineStart(VerticalSyncFirstLine);
}

Nanos DisplayTiming::NextRetraceStart(Nanos now) {
    const Nanos frameStart = now - PhaseInFrame(now);
    const Nanos start = frameStart + LineStart(VerticalSyncFirstLine);
    // A moment exactly on the start counts as past, so the result is then a full frame later.
    return start > now ? start : start + FrameNanos;
}

Nanos DisplayTiming::NextFrameStart(Nanos now) {
    return now - PhaseInFrame(now) + FrameNanos;
}

namespace {
struct Window {
    std::uint32_t Base = 0;
    std::uint32_t Size = 0;
};

Window MappedWindow(const GraphicsController& graphics) {
    switch (graphics.MemoryMap()) {
        case 0: return {0xA0000, 0x20000};
        case 1: return {0xA0000, 0x10000};
        case 2: return {0xB0000, 0x8000};
        default: return {0xB8000, 0x8000};
    }
}
}  // namespace

std::uint8_t Adapter::CpuRead(std::uint32_t linear) const {
    const Window window = MappedWindow(Graphics);
    // The end is exclusive: memory map 3 answers B8000h to BFFFFh.
    if (linear < window.Base || linear >= window.Base + window.Size) return 0xFF;
    const std::uint32_t offset = linear - window.Base;
    std::uint32_t plane = 0;
    std::uint32_t planeOffset = offset;
    // Chain-4 is tested first and so overrides odd/even. The plane-selecting bits are cleared from
    // the offset, not shifted out: with odd/even reads B8001h is plane 1, offset 0, where
    // CellAttribute looks for cell 0.
    if (Seq.MemoryMode & 0x08) {  // chain-4: the low two address bits pick the plane
        plane = offset & 3;
        planeOffset = offset & ~3u;
    } else if (Graphics.GraphicsMode & 0x10) {  // odd/even reads: address bit 0 picks plane 0/1 (or 2/3)
        plane = (Graphics.ReadMapSelect & 2u) | (offset & 1u);
        planeOffset = offset & ~1u;
    } else {
        plane = Graphics.ReadMapSelect & 3u;
    }
    // The 128 KiB window is larger than a plane, so offsets from 10000h fold back to its start.
    return Planes[plane][planeOffset & (PlaneSize - 1)];
}

void Adapter::CpuWrite(std::uint32_t linear, std::uint8_t value) {
    const Window window = MappedWindow(Graphics);
    if (linear < window.Base || linear >= window.Base + window.Size) return;
    const std::uint32_t offset = linear - window.Base;
    // The map mask sets the limit and the address can only narrow it: mask 03h with an odd address
    // leaves plane 1 alone.
    std::uint32_t planes = Seq.MapMask;
    std::uint32_t planeOffset = offset;
    if (Seq.MemoryMode & 0x08) {
        planes &= 1u << (offset & 3);
        planeOffset = offset & ~3u;
    } else if ((Seq.MemoryMode & 0x04) == 0) {  // odd/even writes: even addresses to planes 0 and 2, odd to 1 and 3
        planes &= (offset & 1) ? 0x0Au : 0x05u;
        planeOffset = offset & ~1u;
    }
    for (std::uint32_t plane = 0; plane < 4; ++plane) {
        if (planes & (1u << plane)) Planes[plane][planeOffset & (PlaneSize - 1)] = value;
    }
}

std::uint32_t Adapter::ColourRgb(int textColour) const {
    // Plane enable masks the colour number before the palette is looked up, so a cleared bit makes
    // two text colours share one palette register.
    const std::uint8_t paletteValue = Attribute.Palette[static_cast<std::size_t>(textColour & Attribute.ColourPlaneEnable & 0x0F)];
    // Bits 7-6 of the lookup index come from colour select; bits 5-4 too when mode control bit 7 says so.
    std::uint32_t index = (paletteValue & 0x3Fu) | ((Attribute.ColourSelect & 0x0Cu) << 4);
    // Here the palette register supplies only the low four bits of the index.
    if (Attribute.ModeControl & 0x80) index = (index & 0xCFu) | ((Attribute.ColourSelect & 0x03u) << 4);
    const ColourLookup::Entry& entry = Dac.Entries[index];
    // Scales 0-63 to 0-255, rounding down. With the default registers text colour 6 has palette
    // value 14h, entry 20 holds 42, 21, 0, and the result is AA5500h.
    auto eightBit = [](std::uint8_t six) { return static_cast<std::uint32_t>(six & 0x3F) * 255 / 63; };
    return (eightBit(entry.Red) << 16) | (eightBit(entry.Green) << 8) | eightBit(entry.Blue);
}
