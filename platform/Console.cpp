// The console runtime: window, colours and output with wrap and scroll, keyboard, delay, random
// numbers, the command line, processor class and exit. Output reaches the screen through the same
// text memory the program writes, and the cursor through the video BIOS.

#include "platform/Console.h"

#include <chrono>
#include <ctime>

#include "platform/Cpu.h"
#include "platform/VideoBios.h"

namespace {

// Runs a text console on the emulated machine. Window, cursor and attribute live in
// machine.Console, and rows and columns there count from 1 across the whole screen, not from the
// window's corner. Screen, parameter and timing calls fetch the machine through Enter, which ticks
// it; writing and ReadKey go through EnterOutput, which also acts on a pending break. Characters
// pass through Output, which changes cells and the stored cursor only, so each caller finishes
// with MoveHardwareCursor. Random runs work directly on the generator's bit reservoir and must use
// up exactly the bits that single draws would.
constexpr std::uint32_t TextBase = 0xB8000;

// Two bytes per cell, character then attribute, 80 cells per row. Column 80, row 25 gives (24 * 80
// + 79) * 2 = 3998, so address 0xB8F9E. Nothing is range-checked here; SetWindow keeps the
// coordinates on the screen.
std::uint32_t CellAddress(int column, int row) {
    return TextBase + static_cast<std::uint32_t>(((row - 1) * 80 + (column - 1)) * 2);
}

void Store(Machine& machine, std::uint32_t address, std::uint8_t value) {
    // The observer is told before the write, while memory still holds the old value.
    if (machine.Observer != nullptr) machine.Observer->MemoryWritten(address, value, MemoryWriter::Console);
    machine.WriteByte(address, value);
}

void PutCell(Machine& machine, int column, int row, std::uint8_t character, std::uint8_t attribute) {
    const std::uint32_t address = CellAddress(column, row);
    Store(machine, address, character);
    Store(machine, address + 1, attribute);
}

void MoveHardwareCursor(Machine& machine) {
    const ConsoleState& console = machine.Console;
    Registers r;
    r.AX = 0x0200;
    // The BIOS counts from 0 and takes the row in the high byte: column 1, row 25 becomes 0x1800.
    // RunVideoBios is called directly, so this neither ticks the machine nor reports a video
    // interrupt to the observer, as VideoInterrupt would.
    r.DX = MakeWord(static_cast<std::uint8_t>(console.CursorRow - 1), static_cast<std::uint8_t>(console.CursorColumn - 1));
    RunVideoBios(machine, r);
}

void BlankLine(Machine& machine, int row) {
    const ConsoleState& console = machine.Console;
    for (int column = console.WindowLeft; column <= console.WindowRight; ++column) PutCell(machine, column, row, 0x20, console.Attribute);
}

void ScrollWindowUp(Machine& machine) {
    const ConsoleState& console = machine.Console;
    // Rows are copied from the top down, so each is read before it is overwritten. A window one
    // row high skips the loop and is just blanked.
    for (int row = console.WindowTop; row < console.WindowBottom; ++row) {
        for (int column = console.WindowLeft; column <= console.WindowRight; ++column) {
            const std::uint32_t from = CellAddress(column, row + 1);
            const std::uint32_t to = CellAddress(column, row);
            Store(machine, to, machine.ReadByte(from));
            Store(machine, to + 1, machine.ReadByte(from + 1));
        }
    }
    BlankLine(machine, console.WindowBottom);
}

void NextLine(Machine& machine) {
    ConsoleState& console = machine.Console;
    console.CursorColumn = console.WindowLeft;
    if (console.CursorRow < console.WindowBottom) {
        ++console.CursorRow;
    } else {
        ScrollWindowUp(machine);
    }
}

// One character of output, with the control characters a console interprets.
void Output(Machine& machine, std::uint8_t character) {
    ConsoleState& console = machine.Console;
    switch (character) {
        case 7: return;  // the bell: no loudspeaker here
        case 8:
            // Backspace only moves the cursor, erasing nothing, and stops at the window's left
            // edge.
            if (console.CursorColumn > console.WindowLeft) --console.CursorColumn;
            return;
        case 10:
            // A line feed keeps the column; only character 13 or NextLine returns to the left
            // edge.
            if (console.CursorRow < console.WindowBottom) {
                ++console.CursorRow;
            } else {
                ScrollWindowUp(machine);
            }
            return;
        case 13: console.CursorColumn = console.WindowLeft; return;
        default: break;
    }
    PutCell(machine, console.CursorColumn, console.CursorRow, character, console.Attribute);
    // The wrap happens at once, not at the next character, so filling the window's bottom right
    // cell already scrolls it.
    if (console.CursorColumn < console.WindowRight) {
        ++console.CursorColumn;
    } else {
        NextLine(machine);
    }
}

// Ctrl-Break, noticed at a key read or an output: the buffer goes, "^C" and a line break are written
// and the program ends with 255, leaving the screen as it stands.
void CheckBreak(Machine& machine) {
    if (!machine.Keys.BreakPending) return;
    machine.Keys.BreakPending = false;
    machine.Keys.Clear();
    machine.Console.PendingScan.reset();
    Output(machine, '^');
    Output(machine, 'C');
    NextLine(machine);
    // The throw skips the caller's own cursor update, so it is done here.
    MoveHardwareCursor(machine);
    throw ProgramExit{255};
}

Machine& Enter() {
    Machine& machine = CurrentMachine();
    machine.Tick();
    return machine;
}

Machine& EnterOutput() {
    Machine& machine = Enter();
    CheckBreak(machine);
    return machine;
}

}  // namespace

void SetTextMode(std::uint16_t mode) {
    Machine& machine = Enter();
    Registers r;
    // The BIOS is asked for mode 3 whatever the argument; `mode` is only recorded for LastMode.
    r.AX = 0x0003;
    VideoInterrupt(r);
    ConsoleState& console = machine.Console;
    console.WindowLeft = 1;
    console.WindowTop = 1;
    console.WindowRight = 80;
    console.WindowBottom = 25;
    console.CursorColumn = 1;
    console.CursorRow = 1;
    console.Attribute = console.StartupAttribute;
    console.LastMode = mode;
    MoveHardwareCursor(machine);
}

std::uint16_t LastMode() { return Enter().Console.LastMode; }

void SetWindow(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom) {
    Machine& machine = Enter();
    // A window that fails any check is ignored whole: the old window and the cursor stay as they
    // were.
    if (left < 1 || top < 1 || left > right || top > bottom || right > 80 || bottom > 25) return;
    ConsoleState& console = machine.Console;
    console.WindowLeft = left;
    console.WindowTop = top;
    console.WindowRight = right;
    console.WindowBottom = bottom;
    console.CursorColumn = left;
    console.CursorRow = top;
    MoveHardwareCursor(machine);
}

void ClearWindow() {
    Machine& machine = Enter();
    ConsoleState& console = machine.Console;
    for (int row = console.WindowTop; row <= console.WindowBottom; ++row) BlankLine(machine, row);
    console.CursorColumn = console.WindowLeft;
    console.CursorRow = console.WindowTop;
    MoveHardwareCursor(machine);
}

void SetTextColour(std::uint8_t colour) {
    ConsoleState& console = Enter().Console;
    // Keeps the background bits and clears bit 7: attribute 0x1F with colour 4 becomes 0x14.
    console.Attribute = static_cast<std::uint8_t>((console.Attribute & 0x70) | (colour & 0x0F));
}

void SetTextBackground(std::uint8_t colour) {
    ConsoleState& console = Enter().Console;
    // Keeps the foreground and bit 7: attribute 0x1E with background 4 becomes 0x4E.
    console.Attribute = static_cast<std::uint8_t>((console.Attribute & 0x8F) | ((colour & 0x07) << 4));
}

void WriteText(const Text& text) {
    Machine& machine = EnterOutput();
    for (std::size_t i = 0; i < text.Length; ++i) Output(machine, text[i]);
    MoveHardwareCursor(machine);
}

void WriteChar(std::uint8_t character) {
    Machine& machine = EnterOutput();
    Output(machine, character);
    MoveHardwareCursor(machine);
}

void WriteInteger(std::int32_t value, int width) {
    Machine& machine = EnterOutput();
    // The longest value, -2147483648, takes 11 characters.
    char digits[12];
    int count = 0;
    // Widened before negating, because -2147483648 has no positive counterpart in 32 bits.
    std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) digits[count++] = '-';
    // Digits were stored last first, so padding goes out before they are read backwards: -42 at
    // width 5 gives two spaces and "-42". A number wider than `width` is written in full.
    for (int i = count; i < width; ++i) Output(machine, ' ');
    while (count > 0) Output(machine, static_cast<std::uint8_t>(digits[--count]));
    MoveHardwareCursor(machine);
}

void WriteLineBreak() {
    Machine& machine = EnterOutput();
    NextLine(machine);
    MoveHardwareCursor(machine);
}

bool KeyPending() {
    Machine& machine = CurrentMachine();
    machine.TickAtKeyCheck();
    // The second half of an extended key counts as a key. A pending break is not handled here;
    // ReadKey does that.
    if (machine.Console.PendingScan || !machine.Keys.Empty()) {
        machine.LastKeyCheckSerial = machine.CallSerial;
        return true;
    }
    // A serial just one past the previous check means no other counted call came between.
    const bool idle = machine.LastKeyCheckSerial + 1 == machine.CallSerial;
    machine.TheHost.EmptyKeyCheck(machine, idle);
    machine.LastKeyCheckSerial = machine.CallSerial;
    return false;
}

std::uint8_t ReadKey() {
    Machine& machine = EnterOutput();
    ConsoleState& console = machine.Console;
    if (console.PendingScan) {
        const std::uint8_t scan = *console.PendingScan;
        console.PendingScan.reset();
        return scan;
    }
    if (machine.Keys.Empty()) machine.WaitForKey();
    // A break may arrive during the wait. Without this second check, the empty key that PressBreak
    // stores would be returned as input.
    CheckBreak(machine);
    const KeyEntry key = machine.Keys.Pop();
    // A key without a character takes two calls: F1 returns 0, then 0x3B.
    if (key.Character == 0) console.PendingScan = key.Scan;
    return key.Character;
}

void Delay(std::uint16_t milliseconds) {
    Machine& machine = Enter();
    // The cast comes first because 65535 ms is 65,535,000,000 ns, too large for a 32-bit product.
    machine.WaitUntil(machine.TheHost.Now() + static_cast<Nanos>(milliseconds) * 1'000'000);
}

void SeedRandomFromClock() {
    Machine& machine = Enter();
    if (machine.FixedSeed) {
        machine.SeedUsed = machine.FixedSeed;
    } else {
        // The time of day in hundredths of a second since midnight, as the old clock gave it.
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const auto hundredths = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() / 10;
        // Mixing in the steady clock lets runs begun within the same hundredth get different
        // seeds.
        machine.SeedUsed = static_cast<std::uint32_t>(hundredths % (24LL * 60 * 60 * 100)) ^
                           static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    machine.Rng.Seed(*machine.SeedUsed);
}

// Only news for the host: no chance for its turn, so that telling changes nothing of the program's timing.
void TellGamesCounted(const CountedGames& games) { CurrentMachine().TheHost.GamesCounted(games); }

std::uint8_t RandomZeroRunAcrossWords(Machine& machine, std::uint8_t cap) {
    RandomGenerator& rng = machine.Rng;
    // Shifts by `cap` need it below 64, and scripted draws bypass the reservoir, so both cases
    // draw singly. The draw comes before the test of `cap`, hence one more draw after `cap` zeros.
    if (machine.ScriptedDraws != nullptr || cap >= 64) {
        std::uint8_t zeros = 0;
        while (RandomBelow(2) == 0 && zeros != cap) ++zeros;
        return zeros;
    }
    // At most `cap` bits are left: the run ends among them at their first 1, or takes them all and goes
    // on into the next word, which is drawn exactly when the bit-by-bit loop would draw it.
    const int left = rng.ReservoirBits;
    // Masks off everything above the valid bits. With none left the mask is 0 and the run starts
    // in the next word.
    const std::uint64_t leftBits = rng.Reservoir & ((std::uint64_t{1} << left) - 1);
    if (leftBits != 0) {
        const int zeros = std::countr_zero(leftBits);
        rng.Reservoir >>= zeros + 1;
        rng.ReservoirBits -= zeros + 1;
        return static_cast<std::uint8_t>(zeros);
    }
    machine.RefillRandomBits();
    // The added 1 stops the count at `cap`. With cap 5 and 3 zero bits left it sits at bit 2, so
    // at most 2 more zeros count, and the closing draw makes six.
    const int more = std::countr_zero(rng.Reservoir | (std::uint64_t{1} << (cap - left)));
    // Shifted in two steps because `more` can be 63, and a single shift by 64 is undefined.
    rng.Reservoir >>= more;
    rng.Reservoir >>= 1;
    rng.ReservoirBits -= more + 1;
    return static_cast<std::uint8_t>(left + more);
}

int ParameterCount() { return static_cast<int>(Enter().Parameters.size()); }

Text ParameterText(int index) {
    const Machine& machine = Enter();
    // Index 0 and negative indexes also give an empty text.
    if (index < 1 || index > static_cast<int>(machine.Parameters.size())) return {};
    return machine.Parameters[static_cast<std::size_t>(index - 1)];
}

int ProcessorClass() { return Enter().Kind.ProcessorClass; }

void ExitProgram(std::uint8_t code) {
    // Gives the machine a last tick before the exception unwinds the program.
    Enter();
    throw ProgramExit{code};
}
