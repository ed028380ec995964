#pragma once
// The class's pooling from the command line: `wolkenhainer --class=FILE --report=OUT.html [--csv=OUT.csv]`.

#include "frontend/Launch.h"

// Reads the codes of options.ClassPath ("-": standard input), replays and pools them and writes the
// class's report and table. Strict, so that a script never takes part of a class for the whole: every
// line that cannot be pooled is named on standard error, nothing is written and the result is 2.
int PoolClassFiles(const LaunchOptions& options);
