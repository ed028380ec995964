#include "frontend/window/ScaleMap.h"

ScaleMap ScaleMap::Build(int source, int output) {
    ScaleMap map;
    if (source <= 0 || output <= 0) return map;
    map.Source = source;
    map.Output = output;
    map.SourceOf.resize(static_cast<std::size_t>(output));
    map.FirstOutput.assign(static_cast<std::size_t>(source) + 1, output);
    // Output dot o covers [o, o + 1); its centre o + 1/2 falls on source dot floor((2o + 1) source / 2 output).
    for (int o = output - 1; o >= 0; --o) {
        const long long twice = (2LL * o + 1) * source;
        const int dot = static_cast<int>(twice / (2LL * output));
        map.SourceOf[static_cast<std::size_t>(o)] = dot;
        map.FirstOutput[static_cast<std::size_t>(dot)] = o;
    }
    // A source dot that no output dot shows (when shrinking) begins where the next one does.
    for (int s = source - 1; s >= 0; --s) {
        const auto at = static_cast<std::size_t>(s);
        if (map.FirstOutput[at] == output) map.FirstOutput[at] = map.FirstOutput[at + 1];
    }
    return map;
}
