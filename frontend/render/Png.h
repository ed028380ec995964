#pragma once
// Frames as PNG files: screenshots of the display and the golden pictures tests compare against.

#include <optional>
#include <string>

#include "frontend/render/Render.h"

// Writes the frame as an 8-bit RGB PNG; false when the file cannot be written.
bool WritePng(const std::string& path, const Frame& frame);

// Reads any PNG as 8-bit RGB (alpha dropped against black); nothing when the file is missing or no PNG.
std::optional<Frame> ReadPng(const std::string& path);
