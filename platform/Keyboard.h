#pragma once
// The keyboard's type-ahead buffer: at most 15 keys of a character and a scan code each.

#include <array>
#include <cstdint>

struct KeyEntry {
    std::uint8_t Character = 0;  // 0 for a key without a character (function and cursor keys)
    std::uint8_t Scan = 0;
};

struct Keyboard {
    static constexpr int Capacity = 15;

    std::array<KeyEntry, Capacity> Buffer{};
    int Head = 0;
    int Count = 0;
    bool BreakPending = false;  // Ctrl-Break pressed and not yet noticed by the console

    // A key typed into a full buffer is dropped, as the real machine drops it with a beep.
    bool Push(KeyEntry key) {
        if (Count == Capacity) return false;
        Buffer[static_cast<std::size_t>((Head + Count) % Capacity)] = key;
        ++Count;
        return true;
    }
    bool Empty() const { return Count == 0; }
    KeyEntry Pop() {
        const KeyEntry key = Buffer[static_cast<std::size_t>(Head)];
        Head = (Head + 1) % Capacity;
        --Count;
        return key;
    }
    void Clear() { Head = 0; Count = 0; }
    void PushCharacter(std::uint8_t character) { Push({character, 0}); }
    void PushExtended(std::uint8_t scan) { Push({0, scan}); }
    // Ctrl-Break: the keyboard handler raises the break flag and stores an empty key, so that a
    // program polling for keys comes to read one and the console notices the break there.
    void PressBreak() {
        BreakPending = true;
        Push({0, 0});
    }
};

// Scan codes of the keys that reach the program as 0 followed by the code.
namespace ScanCode {
inline constexpr std::uint8_t F1 = 0x3B;  // F1-F10 are 3Bh-44h
inline constexpr std::uint8_t F11 = 0x85;
inline constexpr std::uint8_t F12 = 0x86;
inline constexpr std::uint8_t Home = 0x47;
inline constexpr std::uint8_t Up = 0x48;
inline constexpr std::uint8_t PgUp = 0x49;
inline constexpr std::uint8_t Left = 0x4B;
inline constexpr std::uint8_t Right = 0x4D;
inline constexpr std::uint8_t End = 0x4F;
inline constexpr std::uint8_t Down = 0x50;
inline constexpr std::uint8_t PgDn = 0x51;
inline constexpr std::uint8_t Ins = 0x52;
inline constexpr std::uint8_t Del = 0x53;
constexpr std::uint8_t FunctionKey(int n) {  // n = 1 to 12
    return n <= 10 ? static_cast<std::uint8_t>(F1 + n - 1) : static_cast<std::uint8_t>(F11 + n - 11);
}
}  // namespace ScanCode
