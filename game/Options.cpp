// Placeholder until the real implementation lands.
#include "game/Options.h"

void ParseOptions() {}
Text UpperCase(const Text& t) { return t; }
