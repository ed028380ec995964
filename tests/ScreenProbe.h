#pragma once
// Reading back what the text page shows, in a form a failing test prints readably: characters as
// UTF-8, attributes as a list of numbers.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Cp437.h"
#include "tests/TestHost.h"

// `length` cells from (column, row) on, as the characters they show.
inline std::string ScreenText(const TestMachine& m, int column, int row, int length) {
    std::string out;
    for (int i = 0; i < length; ++i) {
        char utf8[4];
        const int bytes = EncodeUtf8(Cp437ToUnicode[m.Character(column + i, row)], utf8);
        out.append(utf8, static_cast<std::size_t>(bytes));
    }
    return out;
}

inline std::vector<int> ScreenAttributes(const TestMachine& m, int column, int row, int length) {
    std::vector<int> out;
    for (int i = 0; i < length; ++i) out.push_back(m.Attribute(column + i, row));
    return out;
}

inline std::vector<int> Repeated(int value, int count) { return std::vector<int>(static_cast<std::size_t>(count), value); }

inline std::string Repeated(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

// Every cell of the page, character and attribute, for comparing a screen before and after.
inline std::vector<std::uint16_t> PageCells(const TestMachine& m) {
    std::vector<std::uint16_t> cells;
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            cells.push_back(static_cast<std::uint16_t>(m.Character(column, row) | m.Attribute(column, row) << 8));
    return cells;
}
