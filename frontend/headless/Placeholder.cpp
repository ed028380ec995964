// Placeholder until the front ends land.
#include "frontend/Launch.h"
int RunHeadless(const LaunchOptions&) { return 0; }


int RunProgramOn(Machine&, const LaunchOptions&) { return 0; }
std::string ScreenRowsAsText(const Adapter&) { return {}; }
