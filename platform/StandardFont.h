#pragma once
// The adapter's built-in 8 x 16 font, code page 437: glyph c is bytes 16c to 16c + 15, top scan line first.
// Made at build time from GNU Unifont; every mode set loads it into font block 0.

#include <array>
#include <cstdint>

extern const std::array<std::uint8_t, 256 * 16> StandardFont;
