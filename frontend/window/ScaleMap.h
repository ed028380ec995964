#pragma once
// Nearest-neighbour scaling along one axis, worked out once per picture and window size: which source
// dot every output dot shows, sampled at the output dot's centre as a graphics processor samples a
// texture with nearest filtering, and from which output dot on each source dot is shown.

#include <vector>

struct ScaleMap {
    int Source = 0;
    int Output = 0;
    std::vector<int> SourceOf;     // per output dot
    std::vector<int> FirstOutput;  // per source dot, and one past the last: Output

    // An empty map when either length is not positive.
    static ScaleMap Build(int source, int output);
};
