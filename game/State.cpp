// Placeholder until the real implementation lands.
#include "game/State.h"

SettingsRecord Settings;
TallyRecord Tally;
void ResetGameState() { Settings = {}; Tally = {}; }
void PlayRound() {}
