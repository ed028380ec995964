#pragma once
// The graphics subsystem's globals back to their start-of-program values.

void ResetGraphicsState();
