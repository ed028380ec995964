#pragma once
// The main screen: adapter set-up, header frame, info and identification panels or the trace canvas,
// status line, log window and statistics panel; and the adapter put back at exit.

#include <array>

#include "platform/Text.h"

void BuildMainScreen();
void RestoreScreen();

// The five lines of the identification panel, 29 characters each.
extern const std::array<Text, 5> IdentificationLines;
