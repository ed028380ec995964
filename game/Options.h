#pragma once
// The command-line options: eight keywords, four flags and four numbers.

#include "platform/Text.h"

void ParseOptions();
Text UpperCase(const Text& text);
