// The silent games at the limit as a whole program, to be timed beside the real binary: plays GAMES
// games from SEED and prints the net total in DM, as the program's header shows it, and the histogram.
// Usage: wolkenhainer_reference SEED GAMES

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "bench/ReferenceGames.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: wolkenhainer_reference SEED GAMES\n", stderr);
        return 2;
    }
    const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    const std::uint64_t games = std::strtoull(argv[2], nullptr, 10);
    ReferenceGames reference(seed);
    reference.Play(games);
    const std::int64_t net = reference.NetTotal();
    const std::int64_t whole = net / 100;
    const std::int64_t cents = net % 100 < 0 ? -(net % 100) : net % 100;
    std::printf("net %s%" PRId64 ".%02" PRId64 " DM\nheads", net < 0 && whole == 0 ? "-" : "", whole, cents);
    for (const std::uint32_t count : reference.HeadsHistogram()) std::printf(" %" PRIu32, count);
    std::printf("\n");
    return 0;
}
