#pragma once
// The scrolling dot trace of the average net gain per game.

#include <array>
#include <cstdint>

extern std::array<std::int8_t, 249> TraceHistory;

void UpdateTrace();
