#pragma once
// The log line of every shown game, and the report that follows it.

void ReportGame();
void WriteLogLine();
