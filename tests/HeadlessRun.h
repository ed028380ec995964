#pragma once
// Runs the whole program headless, in this process, and keeps what a test needs to look at.

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/Launch.h"
#include "frontend/headless/HeadlessHost.h"

struct HeadlessResult {
    int ExitCode = -1;
    std::string ScreenText;                // the rows left on screen
    std::array<std::uint8_t, 4000> Page{};  // the final text page
    Nanos Clock = 0;                        // virtual time at the end
    std::array<std::uint8_t, 16> Palette{};
    bool CursorShown = false;

    std::uint8_t Character(int column, int row) const { return Page[static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2)]; }
    std::uint8_t Attribute(int column, int row) const { return Page[static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2 + 1)]; }
};

// A folder of its own for the dumps of one test.
inline std::filesystem::path TestFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / ("wolkenhainer-test-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline HeadlessResult RunHeadlessProgram(const std::vector<std::string>& words, const std::string& script,
                                         std::uint32_t seed = 1, MachineKind kind = {}) {
    LaunchOptions options;
    options.Seed = seed;
    options.ProgramWords = words;
    options.Kind = kind;
    HeadlessHost host(ParseKeyScript(script));
    Machine machine(host, kind);
    HeadlessResult result;
    result.ExitCode = RunProgramOn(machine, options);
    result.ScreenText = ScreenRowsAsText(machine.Vga);
    for (int cell = 0; cell < 2000; ++cell) {
        result.Page[static_cast<std::size_t>(cell * 2)] = machine.Vga.CellCharacter(cell);
        result.Page[static_cast<std::size_t>(cell * 2 + 1)] = machine.Vga.CellAttribute(cell);
    }
    result.Clock = host.Clock;
    result.Palette = machine.Vga.Attribute.Palette;
    result.CursorShown = machine.Vga.Crtc.CursorShown();
    return result;
}

// A text page dump as written by dump=PATH.
struct PageDump {
    std::vector<std::uint8_t> Bytes;
    std::uint8_t Character(int column, int row) const { return Bytes.at(static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2)); }
    std::uint8_t Attribute(int column, int row) const { return Bytes.at(static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2 + 1)); }
};
