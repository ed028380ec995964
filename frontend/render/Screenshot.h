#pragma once
// A frame of the display saved as a PNG picture.

#include <string>

#include "platform/Adapter.h"

// Renders the adapter as the monitor shows it at time `now` and writes it to `path`; false on failure.
bool WriteScreenshot(const Adapter& adapter, Nanos now, const std::string& path);
