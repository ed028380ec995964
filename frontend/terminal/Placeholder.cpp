// Placeholder until the terminal front end lands.
#include "frontend/Launch.h"
int RunTerminal(const LaunchOptions&) { return 0; }
