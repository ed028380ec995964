#pragma once
// The console's generator lent out for a long run of coin games with no other platform call between
// them. The reservoir and its bit count are copied into this local object, so that the compiler keeps
// them in registers for the whole run instead of loading and storing the machine's copy at every game;
// GiveBack puts them back into the machine.
//
// Each of its runs draws exactly the bits RandomZeroRun draws, from the same stream. The one difference
// is the moment the host is served: RandomZeroRun serves it inside the draw that refills the reservoir, a
// lent generator stops after that run and GiveBack serves the host, so that the caller can write its own
// results back first. The draws are not scripted meanwhile: a program asks RandomIsScripted before it
// borrows.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/Machine.h"

class LentRandom {
public:
    LentRandom()
        : Owner(CurrentMachine()),
          Position(64 - Owner.Rng.ReservoirBits),
          Word(Position == 64 ? 0 : Owner.Rng.Reservoir << Position),
          RefillsLeft(Owner.RefillsUntilService) {}
    LentRandom(const LentRandom&) = delete;
    LentRandom& operator=(const LentRandom&) = delete;

    // Runs of draws below 2, each until a 1 comes or Cap zeros have come and then once more, `count` of
    // them one after another, each run's zeros handed to `book`. Stops early, after the run that refilled
    // the reservoir, when the host's turn has come, and after as many runs as the host's silent stop
    // allows; returns the runs made. Give the generator back then.
    template <unsigned Cap, typename Book>
    std::uint32_t ZeroRuns(std::uint32_t count, Book&& book) {
        static_assert(Cap < 63, "a run and its last draw fit one word");
        count = std::min(count, std::max(Owner.TheHost.SilentGamesBeforeStop(), std::uint32_t{1}));
        std::uint32_t made = 0;
        while (made != count) {
            ++made;
            // The run ends at the next 1 of the word. Clearing that bit is all that moves on to the next
            // run, so one run waits for the one before only as long as that takes.
            const int next = std::countr_zero(Word);  // 64 when the word holds no 1 any more
            const int zeros = next - Position;
            if (zeros <= static_cast<int>(Cap) && Word != 0) [[likely]] {
                Position = next + 1;
                Word &= Word - 1;
                book(static_cast<unsigned>(zeros));
                continue;
            }
            // Cap zeros and the draw after them, all inside the word.
            if (Position <= static_cast<int>(63 - Cap)) {
                Position += static_cast<int>(Cap) + 1;
                book(Cap);
                continue;
            }
            // The bits left are all zeros, and fewer than the run may take: it goes on into the next word.
            const int left = 64 - Position;
            Word = Owner.Rng.Next();
            const int more = std::countr_zero(Word | (std::uint64_t{1} << (Cap - static_cast<unsigned>(left))));
            Position = more + 1;
            Word &= ~((std::uint64_t{2} << more) - 1);
            book(static_cast<unsigned>(left + more));
            if (--RefillsLeft == 0) break;
        }
        return made;
    }

    // Puts the generator back into the machine, and gives the host its turn when it has come.
    void GiveBack() {
        Owner.Rng.Reservoir = Position == 64 ? 0 : Word >> Position;
        Owner.Rng.ReservoirBits = 64 - Position;
        if (RefillsLeft != 0) {
            Owner.RefillsUntilService = RefillsLeft;
            return;
        }
        Owner.RefillsUntilService = Machine::RefillsPerService;
        Owner.Tick();
    }

private:
    Machine& Owner;  // whose generator words are used in place: a refill comes only every 30 games or so
    // The reservoir as a whole word: the bits not drawn yet where the generator put them, the drawn
    // ones (below Position) cleared.
    int Position = 64;
    std::uint64_t Word = 0;
    std::uint32_t RefillsLeft = Machine::RefillsPerService;
};
