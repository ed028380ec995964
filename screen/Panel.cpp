// Placeholder until the real implementation lands.
#include "screen/Panel.h"

void DrawPanel() {}
void UpdatePanel() {}
