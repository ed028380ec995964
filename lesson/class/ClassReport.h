#pragma once
// The class's report, "Klassenauswertung" (the same HTML as a run's report, with its own title), and the
// class's table (the same dialect as a run's table): the runs, the pooled figures and three pictures.

#include <string>

#include "lesson/class/ClassPool.h"

// `date` as the report gives it; "" when no run could be pooled.
std::string ClassReportHtml(const ClassPool& pool, const std::string& date);
// A row a run and one for the class; "" when no run could be pooled.
std::string ClassTableCsv(const ClassPool& pool);
