// Placeholder until the real implementation lands.
#include "screen/GameLog.h"

void ReportGame() {}
void WriteLogLine() {}
