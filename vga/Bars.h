#pragma once
// Seventeen redefined glyphs of font block 0 and the bars built from them, sixteen steps per cell.

#include <cstdint>

// The 16-byte glyph buffer at ProgramDataSegment:GlyphBufferOffset, where the BIOS reads it through ES:BP.
inline constexpr std::uint16_t GlyphBufferOffset = 0x0000;

void DefineBarGlyphs();
void PutBar(std::uint8_t column, std::uint8_t baseRow, std::uint8_t foreground, std::uint8_t background,
            std::uint16_t height);
