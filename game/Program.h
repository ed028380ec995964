#pragma once
// The program's entry point and its game loop.

#include <cstdint>

extern std::uint8_t LastKey;

// The whole program: start-up, the game loop and the farewell. Ends through ExitProgram.
void ProgramMain();
void GameLoop();

// Puts every global record of the program back to its start-of-program value, so that one process
// can run the program more than once (tests, tools).
void ResetProgramState();
