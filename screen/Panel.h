#pragma once
// The statistics panel over the nine outcomes: three number tables and two bar diagrams.

void DrawPanel();
void UpdatePanel();
