#pragma once
// The console runtime: text mode and window, coloured output with wrap and scroll, keyboard, delay,
// random numbers, the command line, decimal conversion, processor class and exit.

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
inline std::uint16_t RandomBelow(std::uint16_t n) {
    Machine& machine = CurrentMachine();
    if (--machine.DrawsUntilService == 0) {
        machine.DrawsUntilService = Machine::DrawsPerService;
        machine.Tick();
    }
    if (machine.ScriptedDraws != nullptr) return machine.ScriptedDraws->Below(n);
    return machine.Rng.Below(n);
}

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
