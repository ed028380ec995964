// Placeholder until the window front end lands.
#include "frontend/Launch.h"
int RunWindow(const LaunchOptions&) { return 0; }
