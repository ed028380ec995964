#pragma once
// Frames as PNG files without a compression library: the picture's rows go into the zlib stream as
// stored (uncompressed) deflate blocks, which every PNG reader accepts. For the page, where no libpng is.

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/render/Render.h"

// The frame as the bytes of an 8-bit RGB PNG file.
std::vector<std::uint8_t> StoredPng(const Frame& frame);

// Writes the frame as an 8-bit RGB PNG; false when the file cannot be written.
bool WriteStoredPng(const std::string& path, const Frame& frame);
