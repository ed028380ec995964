// Placeholder until the renderer lands.
#include "frontend/render/Screenshot.h"
bool WriteScreenshot(const Adapter&, Nanos, const std::string&) { return false; }
