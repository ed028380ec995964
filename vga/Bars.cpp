// Placeholder until the real implementation lands.
#include "vga/Bars.h"

void DefineBarGlyphs() {}
void PutBar(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint16_t) {}
