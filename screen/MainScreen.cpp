// Placeholder until the real implementation lands.
#include "screen/MainScreen.h"

const std::array<Text, 5> IdentificationLines = {};
void BuildMainScreen() {}
void RestoreScreen() {}
