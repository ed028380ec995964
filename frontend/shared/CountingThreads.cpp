// The processors this process may run on, as the scheduler allows it (taskset, cgroups' cpusets).

#include <sched.h>

#include <algorithm>

#include "frontend/Launch.h"

unsigned CountingThreads(unsigned cap) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const unsigned processors =
        sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? static_cast<unsigned>(CPU_COUNT(&allowed)) : 1u;
    const unsigned threads = std::max(processors, 1u);
    return cap == 0 ? threads : std::min(threads, cap);
}
