#pragma once
// The console's generator lent out for a long run of coin games with no other platform call between
// them: the silent games. The runs of draws are counted a 64-bit word at a time (ZeroRunPiece.h), long
// ones on the machine's counting threads, and come back as a piece: how many runs of each length, and
// the last run's zeros. The generator is left exactly where drawing the same runs one by one leaves it.
//
// The host's turn comes after the piece, once for every Machine::RefillsPerService words drawn, as
// often as drawing them one by one would give it; a piece takes about a millisecond. The caller writes
// its results back first, then GiveBack serves the host. The draws are not scripted meanwhile: a
// program asks RandomIsScripted before it borrows.

#include <cstdint>

#include "platform/Machine.h"
#include "platform/counting/ZeroRunPiece.h"

class LentRandom {
public:
    LentRandom() : Owner(CurrentMachine()) {}
    LentRandom(const LentRandom&) = delete;
    LentRandom& operator=(const LentRandom&) = delete;

    // Runs of draws below 2, each until a 1 comes or RunCap zeros have come and then once more: `count`
    // of them, or fewer when the piece has its words or the host wants to see the tally sooner (its
    // silent stop). Give the generator back after each piece.
    ZeroRunPiece ZeroRuns(std::uint32_t count);

    // Gives the host the turns the piece's words have earned.
    void GiveBack();

private:
    Machine& Owner;
    std::uint32_t TurnsDue = 0;
};
