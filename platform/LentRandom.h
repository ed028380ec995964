#pragma once
// The console's generator lent out for a long run of coin games with no other platform call between
// them. The generator's words, its reservoir and the reservoir's bit count are copied into this local
// object, so that the compiler keeps them in registers for the whole run instead of loading and storing
// the machine's copy at every game; GiveBack puts them back into the machine.
//
// ZeroRun draws exactly the bits RandomZeroRun draws, from the same stream. The one difference is the
// moment the host is served: RandomZeroRun serves it inside the draw that refills the reservoir, a lent
// generator only notes that the host's turn has come (HostDue) and GiveBack serves it, so that the caller
// can finish its game and write its own results back first. The draws are not scripted meanwhile: a
// program asks RandomIsScripted before it borrows.

#include <bit>
#include <cstdint>

#include "platform/Machine.h"

class LentRandom {
public:
    LentRandom() : Owner(CurrentMachine()), Generator(Owner.Rng), RefillsLeft(Owner.RefillsUntilService) {}
    LentRandom(const LentRandom&) = delete;
    LentRandom& operator=(const LentRandom&) = delete;

    // Draws below 2 until a 1 comes or Cap zeros have come, and then once more; returns the zeros. Not to
    // be called once HostDue() holds: give the generator back first.
    template <std::uint8_t Cap>
    std::uint8_t ZeroRun() {
        static_assert(Cap < 63, "a run and its last draw fit one shift of the reservoir");
        if (Generator.ReservoirBits > Cap) [[likely]] {
            const int zeros = std::countr_zero(Generator.Reservoir | (std::uint64_t{1} << Cap));
            Take(zeros + 1);
            return static_cast<std::uint8_t>(zeros);
        }
        // At most Cap bits are left: the run ends among them at their first 1, or takes them all and
        // goes on into the next word.
        const int left = Generator.ReservoirBits;
        const std::uint64_t leftBits = Generator.Reservoir & ((std::uint64_t{1} << left) - 1);
        if (leftBits != 0) {
            const int zeros = std::countr_zero(leftBits);
            Take(zeros + 1);
            return static_cast<std::uint8_t>(zeros);
        }
        Generator.Reservoir = Generator.Next();
        Generator.ReservoirBits = 64;
        --RefillsLeft;
        const int more = std::countr_zero(Generator.Reservoir | (std::uint64_t{1} << (Cap - left)));
        Take(more + 1);
        return static_cast<std::uint8_t>(left + more);
    }

    // The reservoir has been refilled as often as the machine refills it between two turns of the host.
    bool HostDue() const { return RefillsLeft == 0; }

    // Puts the generator back into the machine, and gives the host its turn when it has come.
    void GiveBack() {
        Owner.Rng = Generator;
        if (RefillsLeft != 0) {
            Owner.RefillsUntilService = RefillsLeft;
            return;
        }
        Owner.RefillsUntilService = Machine::RefillsPerService;
        Owner.Tick();
    }

private:
    void Take(int bits) {
        Generator.Reservoir >>= bits;
        Generator.ReservoirBits -= bits;
    }

    Machine& Owner;
    RandomGenerator Generator;
    std::uint32_t RefillsLeft = Machine::RefillsPerService;
};
