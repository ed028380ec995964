#pragma once
// What a front end gives the emulated machine: the passing of time, input, and a place to show frames.
// The machine calls it only from the program's own thread, at its platform calls.

#include <array>
#include <cstdint>
#include <limits>

#include "platform/Adapter.h"

class Machine;

inline constexpr Nanos NeverDue = std::numeric_limits<Nanos>::max();
// A host that never needs to see the tally in the middle of a run of silent games.
inline constexpr std::uint32_t NoSilentStop = std::numeric_limits<std::uint32_t>::max();

// The running results as the program tells them to its host: after every game shown, and after every
// stretch of silent games. The host keeps what it wants of them (a record of the run for the lesson).
struct CountedGames {
    std::int32_t GamesPlayed = 0;  // the game counter, which wraps like the program's
    std::int32_t NetTotal = 0;     // Pfennig
    std::uint16_t Stake = 0;       // Pfennig
    std::uint8_t LastHeads = 0;    // of the last game counted
    bool Silent = false;           // the games came from a stretch of silent games
    std::array<std::int32_t, 9> Histogram{};  // [h]: games that ended after h heads
};

class Host {
public:
    virtual ~Host() = default;

    // Time since the machine was switched on.
    virtual Nanos Now() = 0;
    // Lets time pass up to `until` (NeverDue: until input). A real host returns early when input arrives;
    // a virtual one moves its clock.
    virtual void Sleep(Nanos until) = 0;
    // The next moment the host wants Service: a frame to show, a scripted token due. NeverDue for none.
    virtual Nanos NextDue() = 0;
    // Collects input into the machine's keyboard, shows a frame when one is due, runs due tokens.
    virtual void Service(Machine& machine) = 0;
    // A key-pending check found nothing. `idle` says nothing else happened since the previous check.
    // Real hosts sleep to the next due point when idle; the virtual clock lets 1 ms pass every time.
    virtual void EmptyKeyCheck(Machine& machine, bool idle) = 0;
    // How long a due Service may wait for the program's next key check before any platform call gives
    // it. The program checks for keys once a pass of its game loop has written all that the pass
    // writes, so a display that takes its frames there never shows a pass half done (a log line without
    // its end, a header one game ahead of the log); the limit keeps long stretches without key checks
    // (silent games) on the screen and responsive. A virtual clock, which stands still while the program
    // works, has nothing to wait for.
    virtual Nanos KeyCheckGrace() const { return 2'000'000; }
    // How many more silent games may be counted before the host wants to see the tally (a record of the
    // average at chosen game numbers). Asked once at the start of every piece of a run of silent games;
    // the piece ends after at most that many games (at least one), and the tally is written back. With
    // NoSilentStop the pieces end only at the host's turns and at the end of the run.
    virtual std::uint32_t SilentGamesBeforeStop() { return NoSilentStop; }
    // The program has counted games (see CountedGames).
    virtual void GamesCounted(const CountedGames& /*games*/) {}
    // The program is about to let time pass or to wait for a key: what a host holds back for the world
    // outside (buffered file output) is handed over now, so that a pause shows everything done so far.
    virtual void Waiting() {}
};
