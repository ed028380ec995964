#pragma once
// The worksheet of a run, "Arbeitsblatt": one self-contained HTML file for A4 in greyscale, in German,
// for the run's words and seed: the lesson's link, tasks at two levels (Basis, Erweiterung) about what
// the class will see in that run, with blanks to fill, and a second part, "Lösungen", with the run's own
// numbers (WorksheetFigures); without a seed the tasks ask for each pupil's own run and the solutions
// are what is to be expected.

#include <string>

#include "lesson/run/WorksheetFigures.h"

struct WorksheetFacts {
    std::string Words;  // the program's words, blank between them
    std::string Link;   // the page's address that starts the run
};

std::string WorksheetHtml(const WorksheetFigures& figures, const WorksheetFacts& facts);
