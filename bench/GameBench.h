#pragma once
// What the silent-games benchmarks play in one iteration, for the figures made from them.

#include <cstdint>

// About a millisecond of games: long enough that the benchmark's own loop costs nothing beside them.
inline constexpr std::uint32_t SilentRunGames = 1u << 19;
