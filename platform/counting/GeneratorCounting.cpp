#include "platform/counting/GeneratorCounting.h"

namespace {

// Below this many words a lane, the three jumps to the lanes' starts cost more than the lanes gain.
constexpr std::uint64_t ShortestLane = std::uint64_t{1} << 13;

const GeneratorJump& JumpByUnit() {
    static const GeneratorJump jump(GeneratorCounting::UnitLength);
    return jump;
}
const GeneratorJump& JumpByUnitLane() {
    static const GeneratorJump jump(GeneratorCounting::UnitLength / 4);
    return jump;
}

// The jump by `words`: one of the usual ones, or one made for this counting and kept in `other`.
const GeneratorJump& JumpBy(std::uint64_t words, const GeneratorJump& usual, std::optional<GeneratorJump>& other) {
    if (words == usual.Words()) return usual;
    return other.emplace(words);
}

// The next `words` words of `at` counted in four lanes of words / 4 and then the rest in one.
Stretch CountInLanes(const WordCounters& counters, RandomGenerator& at, std::uint64_t words, const GeneratorJump& laneJump) {
    std::array<RandomGenerator, 4> lanes{at, at, at, at};
    for (std::size_t lane = 1; lane < 4; ++lane) {
        lanes[lane] = lanes[lane - 1];
        laneJump.Apply(lanes[lane]);
    }
    Stretch stretch = counters.FourLanes(lanes, laneJump.Words());
    at = lanes[3];
    const std::uint64_t rest = words - 4 * laneJump.Words();
    if (rest > 0) stretch = Then(stretch, counters.OneLane(at, rest));
    return stretch;
}

}  // namespace

GeneratorCounting::GeneratorCounting(CountingPool& pool, unsigned threads, const WordCounters& counters,
                                     std::uint64_t unitWords)
    : Pool(pool),
      ThreadCount(threads),
      Counters(counters),
      UnitJump(JumpBy(unitWords, JumpByUnit(), OtherUnitJump)),
      UnitLaneJump(JumpBy(unitWords / 4, JumpByUnitLane(), OtherUnitLaneJump)) {}

Stretch GeneratorCounting::Count(RandomGenerator& at, std::uint64_t words) {
    const std::uint64_t lane = words / 4;
    if (lane < ShortestLane) return Counters.OneLane(at, words);
    if (lane == UnitLaneJump.Words()) return CountInLanes(Counters, at, words, UnitLaneJump);
    return CountInLanes(Counters, at, words, GeneratorJump(lane));
}

void GeneratorCounting::CountUnits(const RandomGenerator& start, std::size_t units) {
    Units.resize(units);
    Starts.resize(units + 1);
    Starts[0] = start;
    for (std::size_t unit = 1; unit <= units; ++unit) {
        Starts[unit] = Starts[unit - 1];
        UnitJump.Apply(Starts[unit]);
    }
    Pool.Run(ThreadCount, units, [this](std::size_t unit) {
        RandomGenerator at = Starts[unit];
        Units[unit] = UnitLaneJump.Words() < ShortestLane ? Counters.OneLane(at, UnitJump.Words())
                                                          : CountInLanes(Counters, at, UnitJump.Words(), UnitLaneJump);
    });
}
