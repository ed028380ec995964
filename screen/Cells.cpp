// The cell writer. Every cell is one 16-bit store into the text page at B800h: the character in the
// low byte, the attribute in the high byte, exactly as the adapter reads them back for display.
#include "screen/Cells.h"

#include "platform/Cpu.h"
#include "screen/TitleImage.h"

const std::array<std::uint8_t, 12> FrameStyle = {
    0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA,  // 1: double line
    0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3,  // 2: single line
};

namespace {

constexpr int PageBytes = 80 * 25 * 2;
constexpr int RowBytes = 80 * 2;

enum FramePart { TopLeft, TopRight, BottomLeft, BottomRight, Horizontal, Vertical };

// Cells past column 80 run on into the next row, as the page is one flat block of memory. A cell
// that would land outside the 80 x 25 page is dropped instead of reaching the memory behind it.
void PutCell(int column, int row, std::uint8_t attribute, std::uint8_t character) {
    const int offset = (row - 1) * RowBytes + (column - 1) * 2;
    if (offset < 0 || offset >= PageBytes) return;
    PokeWord(TextSegment, static_cast<std::uint16_t>(offset),
             static_cast<std::uint16_t>(character | attribute << 8));
}

std::uint8_t AttributeOf(std::uint8_t foreground, std::uint8_t background) {
    return static_cast<std::uint8_t>(background * 16 + foreground);
}

void FillRun(int column, int row, std::uint8_t attribute, std::uint8_t character, int count) {
    for (int i = 0; i < count; ++i) PutCell(column + i, row, attribute, character);
}

}  // namespace

void PutText(std::uint8_t column, std::uint8_t row, std::uint8_t foreground, std::uint8_t background, const Text& text) {
    const std::uint8_t attribute = AttributeOf(foreground, background);
    for (int i = 0; i < text.Length; ++i) PutCell(column + i, row, attribute, text[static_cast<std::size_t>(i)]);
}

void FillCells(std::uint8_t column, std::uint8_t row, std::uint8_t foreground, std::uint8_t background,
               std::uint8_t character, std::uint16_t count) {
    FillRun(column, row, AttributeOf(foreground, background), character, count);
}

// A frame with no room between its sides, or an unknown style, draws nothing: there is no sound
// picture to make of it.
void DrawFrame(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
               std::uint8_t foreground, std::uint8_t background, std::uint8_t style) {
    if (left >= right || top >= bottom || style < 1 || style > 2) return;
    const std::uint8_t attribute = AttributeOf(foreground, background);
    const auto part = [style](FramePart which) { return FrameStyle[static_cast<std::size_t>(6 * (style - 1) + which)]; };
    const int inside = right - left - 1;

    PutCell(left, top, attribute, part(TopLeft));
    FillRun(left + 1, top, attribute, part(Horizontal), inside);
    PutCell(right, top, attribute, part(TopRight));
    for (int row = top + 1; row < bottom; ++row) {
        PutCell(left, row, attribute, part(Vertical));
        FillRun(left + 1, row, attribute, ' ', inside);
        PutCell(right, row, attribute, part(Vertical));
    }
    PutCell(left, bottom, attribute, part(BottomLeft));
    FillRun(left + 1, bottom, attribute, part(Horizontal), inside);
    PutCell(right, bottom, attribute, part(BottomRight));
}

void ShowTitleScreen() {
    for (std::size_t cell = 0; cell < TitleImage.size() / 2; ++cell) {
        const auto word = static_cast<std::uint16_t>(TitleImage[2 * cell] | TitleImage[2 * cell + 1] << 8);
        PokeWord(TextSegment, static_cast<std::uint16_t>(2 * cell), word);
    }
}
