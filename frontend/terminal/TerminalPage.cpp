#include "frontend/terminal/TerminalPage.h"

#include <bitset>

void TerminalPageReader::Read(const Adapter& adapter, TerminalPage& page) {
    std::array<std::uint32_t, 16> rgb{};
    for (int colour = 0; colour < 16; ++colour) rgb[static_cast<std::size_t>(colour)] = adapter.ColourRgb(colour);
    const bool blink = (adapter.Attribute.ModeControl & 0x08) != 0;

    std::array<Pen, 256> pens{};
    std::bitset<256> inked;
    std::bitset<256> known;
    for (int cell = 0; cell < TerminalPage::Columns * TerminalPage::Rows; ++cell) {
        const std::uint8_t attribute = adapter.CellAttribute(cell);
        if (!known[attribute]) {
            const int foreground = attribute & 0x0F;
            const int background = (attribute >> 4) & (blink ? 0x07 : 0x0F);
            pens[attribute] = PenFor(Mode, rgb[static_cast<std::size_t>(foreground)], rgb[static_cast<std::size_t>(background)]);
            inked[attribute] = InkShows(adapter, attribute);
            known[attribute] = true;
        }
        TerminalCell& shown = page.Cells[static_cast<std::size_t>(cell)];
        // Without colour (or with too few to tell two apart) the terminal would draw the characters of
        // cells the monitor shows as a plain area of colour.
        shown.Character = inked[attribute] ? Characters.Shown(adapter, cell) : U' ';
        shown.Look = pens[attribute];
    }
    page.CursorCell = adapter.Crtc.CursorCell();
    page.CursorShown = adapter.Crtc.CursorShown() && page.CursorCell < TerminalPage::Columns * TerminalPage::Rows;
}
