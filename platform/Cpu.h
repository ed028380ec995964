#pragma once
// The processor's side of the emulated PC as the program uses it: ports, memory by segment and
// offset, the interrupt flag and the video BIOS.

#include <cstdint>

#include "platform/Registers.h"

std::uint8_t PortIn(std::uint16_t port);
void PortOut(std::uint16_t port, std::uint8_t value);
// A 16-bit output: the low byte goes to `port`, the high byte to `port` + 1 (index and data together).
void PortOutWord(std::uint16_t port, std::uint16_t value);

std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset);
void PokeByte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
std::uint16_t PeekWord(std::uint16_t segment, std::uint16_t offset);
void PokeWord(std::uint16_t segment, std::uint16_t offset, std::uint16_t value);

void DisableInterrupts();
void EnableInterrupts();

// Interrupt 10h: the video BIOS. Reads and writes the register record.
void VideoInterrupt(Registers& registers);

// Where the program keeps data that the BIOS reads by segment and offset (the glyph buffer).
inline constexpr std::uint16_t ProgramDataSegment = 0x1000;
inline constexpr std::uint16_t TextSegment = 0xB800;
inline constexpr std::uint16_t FontSegment = 0xA000;
