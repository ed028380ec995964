#pragma once
// The start-up picture, cell for cell in the layout of the text page (made from the art in assets/).

#include <array>
#include <cstdint>

extern const std::array<std::uint8_t, 4000> TitleImage;
