// Placeholder until the real implementation lands.
#include "game/Program.h"
#include "game/State.h"

std::uint8_t LastKey = 0;
void ProgramMain() {}
void GameLoop() {}
void ResetProgramState() { ResetGameState(); LastKey = 0; }
