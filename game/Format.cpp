// Placeholder until the real implementation lands.
#include "game/Format.h"

Text FormatFixed(double, int, int) { return {}; }
Text FormatCount(std::int32_t) { return {}; }
Text FormatMoney(double) { return {}; }
Text FormatInteger(std::int64_t, int) { return {}; }
double RoundHalfAway(double v) { return v; }
