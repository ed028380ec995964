#pragma once
// The screen as a text a screen reader browses: the header's figures, the panel as a table, the last
// lines of the log and the trace's course, for the page to lay out (one item a line, its fields apart
// by tabs):
//   S  the mode and the game shown ("Angehalten bei Spiel 123.")
//   H  a header figure: its label spelled out, its value as shown with a decimal comma
//   P  the panel: its caption, the head of the kinds' column, the head of the figures' column
//   R  a row of the panel: its kind ("1x") and its figure
//   L  a line of the log, spelled out ("Spiel 12: 4 DM, Kopf, Kopf, Zahl")
//   T  the trace's course as a sentence
//   X  the words of any other screen (the title, the farewell)

#include <string>

#include "frontend/web/Narrator.h"

std::string TextViewOf(const ScreenSpeech& screen, const ProgramModes& modes, ProgramState state, const TraceCourse& course);
