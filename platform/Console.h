#pragma once
// The console runtime: text mode and window, coloured output with wrap and scroll, keyboard, delay,
// random numbers, the command line, decimal conversion, processor class and exit.

#include <bit>
#include <cstdint>

#include "platform/Machine.h"
#include "platform/Text.h"

void SetTextMode(std::uint16_t mode);
std::uint16_t LastMode();
void SetWindow(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom);
void ClearWindow();
void SetTextColour(std::uint8_t colour);
void SetTextBackground(std::uint8_t colour);
void WriteText(const Text& text);
void WriteChar(std::uint8_t character);
void WriteInteger(std::int32_t value, int width);
void WriteLineBreak();

bool KeyPending();
std::uint8_t ReadKey();
void Delay(std::uint16_t milliseconds);

void SeedRandomFromClock();
// Whether a test scripts the draws instead of the generator (then no generator can be lent, LentRandom.h).
inline bool RandomIsScripted() { return CurrentMachine().ScriptedDraws != nullptr; }
inline std::uint16_t RandomBelow(std::uint16_t n) {
    Machine& machine = CurrentMachine();
    if (machine.ScriptedDraws != nullptr) [[unlikely]] return machine.ScriptedDraws->Below(n);
    if (n == 2) [[likely]] {
        if (machine.Rng.ReservoirBits == 0) [[unlikely]] machine.RefillRandomBits();
        return machine.Rng.Bit();
    }
    return machine.Rng.Below(n);
}

// The run of RandomZeroRun when it may reach the end of the reservoir's word, or draws are scripted.
std::uint8_t RandomZeroRunAcrossWords(Machine& machine, std::uint8_t cap);

// Draws below 2 until a 1 comes or `cap` zeros have come, and then once more; returns the zeros.
// Exactly the draws of that loop, one after another from the same bits, without a branch per draw.
inline std::uint8_t RandomZeroRun(std::uint8_t cap) {
    Machine& machine = CurrentMachine();
    RandomGenerator& rng = machine.Rng;
    if (machine.ScriptedDraws == nullptr && cap < 64 && rng.ReservoirBits > cap) [[likely]] {
        const auto zeros = static_cast<std::uint8_t>(std::countr_zero(rng.Reservoir | (std::uint64_t{1} << cap)));
        rng.Reservoir >>= zeros;  // the run of zeros, then the draw that ended it
        rng.Reservoir >>= 1;
        rng.ReservoirBits -= zeros + 1;
        return zeros;
    }
    return RandomZeroRunAcrossWords(machine, cap);
}

// Tells the host the running results (Host.h): after every game shown and every stretch of silent games.
void TellGamesCounted(const CountedGames& games);

int ParameterCount();
// Word i (from 1); an index above the count gives an empty text.
Text ParameterText(int index);

struct DecimalResult {
    std::int32_t Value = 0;
    int ErrorPosition = 0;  // 1-based position of the first offending character (1 for an empty text); 0 accepted
};
DecimalResult DecimalToInteger(const Text& text);

int ProcessorClass();
[[noreturn]] void ExitProgram(std::uint8_t code);
