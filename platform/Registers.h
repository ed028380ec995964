#pragma once
// The register record of a software interrupt: what the caller loads and what the service leaves.

#include <cstdint>

struct Registers {
    std::uint16_t AX = 0;
    std::uint16_t BX = 0;
    std::uint16_t CX = 0;
    std::uint16_t DX = 0;
    std::uint16_t BP = 0;
    std::uint16_t SI = 0;
    std::uint16_t DI = 0;
    std::uint16_t DS = 0;
    std::uint16_t ES = 0;
    std::uint16_t Flags = 0;
};

constexpr std::uint8_t HighByte(std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8); }
constexpr std::uint8_t LowByte(std::uint16_t word) { return static_cast<std::uint8_t>(word & 0xFF); }
constexpr std::uint16_t MakeWord(std::uint8_t high, std::uint8_t low) {
    return static_cast<std::uint16_t>((high << 8) | low);
}
