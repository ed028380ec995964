// What every front end does around the program: prepare the machine, run, and read the screen left behind.

#include "frontend/Launch.h"

#include <array>

#include "frontend/shared/CellCharacter.h"
#include "game/Program.h"
#include "platform/Cp437.h"

int RunProgramOn(Machine& machine, const LaunchOptions& options) {
    machine.FixedSeed = options.Seed;
    machine.CountingThreads = CountingThreads(options.ThreadCap);
    machine.SetCommandLine(options.ProgramWords);
    ResetProgramState();
    InstalledMachine installed(machine);
    return machine.Run(ProgramMain);
}

std::string ScreenRowsAsText(const Adapter& adapter) {
    std::string text;
    std::size_t keep = 0;  // length of text up to the last row that is not blank
    for (int row = 0; row < Adapter::Rows; ++row) {
        std::array<char32_t, Adapter::Columns> shown{};
        int last = -1;
        for (int column = 0; column < Adapter::Columns; ++column) {
            const int cell = row * Adapter::Columns + column;
            shown[static_cast<std::size_t>(column)] = CellSeen(adapter, cell);
            if (shown[static_cast<std::size_t>(column)] != U' ') last = column;
        }
        for (int column = 0; column <= last; ++column) {
            char utf8[4];
            text.append(utf8, static_cast<std::size_t>(EncodeUtf8(shown[static_cast<std::size_t>(column)], utf8)));
        }
        text += '\n';
        if (last >= 0) keep = text.size();
    }
    text.resize(keep);
    return text;
}
