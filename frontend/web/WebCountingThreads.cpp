// A page opened from its file has no shared memory for threads: its silent games are counted on the
// page's one thread.

#include "frontend/Launch.h"

unsigned CountingThreads(unsigned) { return 1; }
