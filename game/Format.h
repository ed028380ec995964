#pragma once
// Number texts shared by the header values and the statistics panel.

#include <cstdint>

#include "platform/Text.h"

// A real as fixed-point text: right-aligned in `width`, `decimals` decimals, the last rounded half up.
Text FormatFixed(double value, int width, int decimals);
// A signed 32-bit count right-aligned in 10 characters, never cut.
Text FormatCount(std::int32_t value);
// An amount in Pfennig as DM with 2 decimals in 10 characters, followed by " DM".
Text FormatMoney(double pfennig);
// Decimal digits of a value, right-aligned in `width` (0: no blanks), never cut.
Text FormatInteger(std::int64_t value, int width);

// Rounds to the nearest integer, halves away from zero.
double RoundHalfAway(double value);
