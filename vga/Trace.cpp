// Placeholder until the real implementation lands.
#include "vga/Trace.h"

std::array<std::int8_t, 249> TraceHistory = {};
void UpdateTrace() {}
