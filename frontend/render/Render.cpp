#include "frontend/render/Render.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int Cells = Adapter::Columns * Adapter::Rows;
constexpr int ScanLines = 16;
constexpr std::uint8_t LineGraphicsBit = 0x04;  // mode control: codes C0h-DFh repeat their eighth dot
constexpr std::uint8_t BlinkBit = 0x08;         // mode control: attribute bit 7 blinks the foreground

struct Dot {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
};

// How one cell looks in this frame, worked out once before the scan lines are drawn.
struct CellLook {
    Dot Fore;
    Dot Back;
    Dot CursorColour;  // the attribute's foreground, also while blinking characters are off
    const std::uint8_t* Glyph = nullptr;
    bool RepeatEighth = false;  // the ninth dot copies the eighth instead of showing the background
    bool Cursor = false;        // the cursor's scan lines are drawn in the foreground across the cell
};

Dot DotOf(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)};
}

// Dots the picture moves left by, from attribute register 13h. With 9-dot characters 8 is the rest
// position and 0-7 shift by 1-8 dots; with 8-dot characters the low three bits are the shift.
int PanningShift(const Adapter& adapter) {
    const int value = adapter.Attribute.HorizontalPanning & 0x0F;
    if (adapter.CharacterWidth() == 8) return value & 7;
    return value < 8 ? value + 1 : 0;
}

bool CursorVisible(const Adapter& adapter, std::int64_t frameNumber) {
    const CrtController& crtc = adapter.Crtc;
    if (!crtc.CursorShown() || (crtc.CursorStart & 0x1F) > (crtc.CursorEnd & 0x1F)) return false;
    if (crtc.CursorCell() > Cells) return false;
    return frameNumber % CursorBlinkFrames < CursorBlinkFrames / 2;
}

bool CharactersOn(std::int64_t frameNumber) {
    return frameNumber % CharacterBlinkFrames < CharacterBlinkFrames / 2;
}

std::uint8_t* PutDots(std::uint8_t* out, unsigned bits, int count, const Dot& fore, const Dot& back) {
    for (int shift = count - 1; shift >= 0; --shift) {
        const Dot& dot = ((bits >> shift) & 1) != 0 ? fore : back;
        out[0] = dot.Red;
        out[1] = dot.Green;
        out[2] = dot.Blue;
        out += 3;
    }
    return out;
}

// One scan line of the `count` cells of `looks`.
void DrawScanLine(const CellLook* looks, int count, int line, int width, int cursorFirst, int cursorLast,
                  std::uint8_t* out) {
    const bool cursorLine = line >= cursorFirst && line <= cursorLast;
    for (int i = 0; i < count; ++i) {
        const CellLook& look = looks[i];
        if (look.Cursor && cursorLine) {
            out = PutDots(out, 0x1FF, width, look.CursorColour, look.Back);
            continue;
        }
        unsigned bits = look.Glyph[line];
        if (width == 9) bits = (bits << 1) | (look.RepeatEighth ? bits & 1 : 0);
        out = PutDots(out, bits, width, look.Fore, look.Back);
    }
}

}  // namespace

void RenderFrame(const Adapter& adapter, std::int64_t frameNumber, Frame& frame) {
    DrawnArea drawn;
    RenderChanges(adapter, frameNumber, FrameChanges::Everything(), frame, drawn);
}

void RenderChanges(const Adapter& adapter, std::int64_t frameNumber, const FrameChanges& changes, Frame& frame,
                   DrawnArea& drawn) {
    const int width = adapter.CharacterWidth();
    const bool whole = frame.Width != Adapter::Columns * width || frame.Height != Frame::TextHeight;
    const FrameChanges& todo = whole ? FrameChanges::Everything() : changes;
    frame.Width = Adapter::Columns * width;
    frame.Height = Frame::TextHeight;
    frame.Pixels.resize(static_cast<std::size_t>(frame.Pitch() * frame.Height));
    drawn.Count = 0;

    std::array<Dot, 16> colours;
    for (int c = 0; c < 16; ++c) colours[static_cast<std::size_t>(c)] = DotOf(adapter.ColourRgb(c));

    const std::uint8_t modeControl = adapter.Attribute.ModeControl;
    const bool blink = (modeControl & BlinkBit) != 0;
    const bool charactersOn = CharactersOn(frameNumber);
    const bool lineGraphics = width == 9 && (modeControl & LineGraphicsBit) != 0;
    const int cursorCell = CursorVisible(adapter, frameNumber) ? adapter.Crtc.CursorCell() : -1;
    const int cursorFirst = adapter.Crtc.CursorStart & 0x1F;
    const int cursorLast = adapter.Crtc.CursorEnd & 0x1F;
    const int shift = PanningShift(adapter);
    const int rowDots = Adapter::Columns * width;

    // One row's cells and the one after its last, which panning shows the start of at the right edge.
    std::array<CellLook, Adapter::Columns + 1> looks;
    std::array<std::uint8_t, (Adapter::Columns + 1) * 9 * 3> line;
    for (int row = 0; row < Adapter::Rows; ++row) {
        const CellSpan span = todo.Rows[static_cast<std::size_t>(row)];
        // The dots of columns First..Last, where panning has moved them.
        const int left = std::max(0, span.First * width - shift);
        const int right = std::min(rowDots, (span.Last + 1) * width - shift);
        if (span.Empty() || right <= left) continue;
        for (int column = span.First; column <= span.Last; ++column) {
            const int cell = row * Adapter::Columns + column;
            const std::uint8_t character = adapter.CellCharacter(cell);
            const std::uint8_t attribute = adapter.CellAttribute(cell);
            CellLook& look = looks[static_cast<std::size_t>(column - span.First)];
            const int fore = attribute & 0x0F;
            const int back = blink ? (attribute >> 4) & 0x07 : attribute >> 4;
            const bool hidden = blink && (attribute & 0x80) != 0 && !charactersOn;
            look.Back = colours[static_cast<std::size_t>(back)];
            look.CursorColour = colours[static_cast<std::size_t>(fore)];
            look.Fore = hidden ? look.Back : look.CursorColour;
            look.Glyph = adapter.GlyphFor(character, attribute);
            look.RepeatEighth = lineGraphics && character >= 0xC0 && character <= 0xDF;
            look.Cursor = cell == cursorCell;
        }
        const int count = span.Last - span.First + 1;
        const int skipped = left - (span.First * width - shift);  // dots of the first cell panned off the left
        for (int scanLine = 0; scanLine < ScanLines; ++scanLine) {
            DrawScanLine(looks.data(), count, scanLine, width, cursorFirst, cursorLast, line.data());
            std::uint8_t* out = &frame.Pixels[static_cast<std::size_t>((row * ScanLines + scanLine) * frame.Pitch() + left * 3)];
            std::memcpy(out, line.data() + skipped * 3, static_cast<std::size_t>((right - left) * 3));
        }
        drawn.Rects[static_cast<std::size_t>(drawn.Count++)] = {left, row * ScanLines, right - left, ScanLines};
    }
}

void GatherDisplayInputs(const Adapter& adapter, std::int64_t frameNumber, DisplayInputs& inputs) {
    for (int c = 0; c < 16; ++c) inputs.Colours[static_cast<std::size_t>(c)] = adapter.ColourRgb(c);
    bool anyBlinking = false;
    for (int cell = 0; cell <= Cells; ++cell) {
        const std::uint8_t attribute = adapter.CellAttribute(cell);
        inputs.Cells[static_cast<std::size_t>(cell) * 2] = adapter.CellCharacter(cell);
        inputs.Cells[static_cast<std::size_t>(cell) * 2 + 1] = attribute;
        anyBlinking = anyBlinking || (attribute & 0x80) != 0;
    }
    std::memcpy(inputs.LowBlock.data(), adapter.GlyphFor(0, 0x00), inputs.LowBlock.size());
    std::memcpy(inputs.HighBlock.data(), adapter.GlyphFor(0, 0x08), inputs.HighBlock.size());
    inputs.ClockingMode = adapter.Seq.ClockingMode;
    inputs.ModeControl = adapter.Attribute.ModeControl;
    inputs.HorizontalPanning = adapter.Attribute.HorizontalPanning;
    inputs.CursorStart = adapter.Crtc.CursorStart;
    inputs.CursorEnd = adapter.Crtc.CursorEnd;
    inputs.CursorCell = adapter.Crtc.CursorCell();
    inputs.CursorOn = CursorVisible(adapter, frameNumber);
    inputs.CharactersOn = (adapter.Attribute.ModeControl & BlinkBit) != 0 && anyBlinking && CharactersOn(frameNumber);
}

bool FrameChanges::Any() const {
    return std::any_of(Rows.begin(), Rows.end(), [](const CellSpan& span) { return !span.Empty(); });
}

FrameChanges FrameChanges::Everything() {
    FrameChanges all;
    all.Rows.fill({0, Adapter::Columns});
    return all;
}

namespace {

void MarkColumn(FrameChanges& changes, int row, int column) {
    CellSpan& span = changes.Rows[static_cast<std::size_t>(row)];
    if (span.Empty()) {
        span = {column, column};
    } else {
        span.First = std::min(span.First, column);
        span.Last = std::max(span.Last, column);
    }
}

// Cell `cell` is column cell mod 80 of its row, and the first cell of a row is also column 80 of the
// row above; the cell after the last is only that.
void MarkCell(FrameChanges& changes, int cell) {
    const int row = cell / Adapter::Columns;
    const int column = cell % Adapter::Columns;
    if (row < Adapter::Rows) MarkColumn(changes, row, column);
    if (column == 0 && row > 0) MarkColumn(changes, row - 1, Adapter::Columns);
}

bool GlyphsDiffer(const std::uint8_t* a, const std::uint8_t* b) { return std::memcmp(a, b, ScanLines) != 0; }

}  // namespace

void FindChanges(const DisplayInputs& shown, const DisplayInputs& now, FrameChanges& changes) {
    if (shown.Colours != now.Colours || shown.ClockingMode != now.ClockingMode || shown.ModeControl != now.ModeControl ||
        shown.HorizontalPanning != now.HorizontalPanning || shown.CursorStart != now.CursorStart ||
        shown.CursorEnd != now.CursorEnd) {
        changes = FrameChanges::Everything();
        return;
    }
    changes = FrameChanges{};
    const bool fontsChanged = shown.LowBlock != now.LowBlock || shown.HighBlock != now.HighBlock;
    const bool phaseChanged = shown.CharactersOn != now.CharactersOn;
    for (int cell = 0; cell <= Cells; ++cell) {
        const std::size_t at = static_cast<std::size_t>(cell) * 2;
        const std::uint8_t character = now.Cells[at];
        const std::uint8_t attribute = now.Cells[at + 1];
        bool changed = character != shown.Cells[at] || attribute != shown.Cells[at + 1];
        if (!changed && fontsChanged) {
            const std::size_t glyph = static_cast<std::size_t>(character) * 32;
            changed = (attribute & 0x08) != 0 ? GlyphsDiffer(&shown.HighBlock[glyph], &now.HighBlock[glyph])
                                              : GlyphsDiffer(&shown.LowBlock[glyph], &now.LowBlock[glyph]);
        }
        changed = changed || (phaseChanged && (attribute & 0x80) != 0);
        if (changed) MarkCell(changes, cell);
    }
    if (shown.CursorOn != now.CursorOn || shown.CursorCell != now.CursorCell) {
        if (shown.CursorOn) MarkCell(changes, shown.CursorCell);
        if (now.CursorOn) MarkCell(changes, now.CursorCell);
    }
}
