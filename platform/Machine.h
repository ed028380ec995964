#pragma once
// One emulated PC: memory, adapter, keyboard, console state and the host it is shown on.
// The program reaches it only through the free functions of Cpu.h and Console.h, which act on the
// installed machine; every test builds and installs a machine of its own.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Adapter.h"
#include "platform/counting/CountingPool.h"
#include "platform/Host.h"
#include "platform/Keyboard.h"
#include "platform/Random.h"
#include "platform/Registers.h"
#include "platform/Text.h"

// What kind of PC the program finds.
struct MachineKind {
    bool HasVga = true;      // the video BIOS answers the display combination service
    int ProcessorClass = 2;  // 0 8086/8088, 1 80286, 2 80386 or later
};

// Who stores into memory: the program itself, or the console runtime with its output and scrolling.
enum class MemoryWriter { Program, Console };

// Sees every port write and video BIOS call, for tests of register sequences, and every store of the
// program and of the console, for checks of who writes where on the screen.
class MachineObserver {
public:
    virtual ~MachineObserver() = default;
    virtual void PortWritten(std::uint16_t port, std::uint16_t value, int bits, bool interruptsEnabled) = 0;
    virtual void VideoInterruptCalled(const Registers& in) = 0;
    virtual void InputStatusRead(std::uint8_t value, Nanos now) = 0;
    virtual void MemoryWritten(std::uint32_t /*linear*/, std::uint8_t /*value*/, MemoryWriter /*writer*/) {}
};

// The program's way out: exit with a code, Ctrl-Break, the requirement message, or a host that stops it.
struct ProgramExit {
    int Code = 0;
};

// The console runtime's state: window, output cursor and current attribute (1-based screen positions).
struct ConsoleState {
    std::uint8_t WindowLeft = 1;
    std::uint8_t WindowTop = 1;
    std::uint8_t WindowRight = 80;
    std::uint8_t WindowBottom = 25;
    std::uint8_t CursorColumn = 1;
    std::uint8_t CursorRow = 1;
    std::uint8_t Attribute = 0x07;
    std::uint8_t StartupAttribute = 0x07;  // the text attribute found at start-up; every mode set restores it
    std::uint16_t LastMode = 3;
    std::optional<std::uint8_t> PendingScan;  // the scan code still to come of an extended key
};

class Machine {
public:
    static constexpr std::uint32_t MemorySize = 0x100000;

    explicit Machine(Host& host, MachineKind kind = {});

    Host& TheHost;
    MachineKind Kind;
    std::vector<std::uint8_t> Memory = std::vector<std::uint8_t>(MemorySize, 0);  // conventional memory
    Adapter Vga;
    Keyboard Keys;
    ConsoleState Console;
    RandomGenerator Rng;
    RandomSource* ScriptedDraws = nullptr;  // when set, draws come from here instead of Rng
    std::optional<std::uint32_t> FixedSeed;  // replaces the time-of-day seed when set
    std::optional<std::uint32_t> SeedUsed;   // the seed the generator was given, once it has been seeded
    std::vector<Text> Parameters;            // the command-line words, split as the runtime splits them
    bool InterruptsEnabled = true;
    MachineObserver* Observer = nullptr;

    // The processor's view of memory: A0000h-BFFFFh through the adapter, the rest plain RAM.
    std::uint8_t ReadByte(std::uint32_t linear) const;
    void WriteByte(std::uint32_t linear, std::uint8_t value);
    std::uint8_t PortIn(std::uint16_t port);
    void PortOut(std::uint16_t port, std::uint8_t value);

    // Gives the host its turn once it is the host's KeyCheckGrace overdue. Called at every platform call.
    void Tick() {
        ++CallSerial;
        if (TheHost.Now() - KeyCheckGrace >= NextDue) ServiceHost();
    }
    // The same at a key check, where the host is served as soon as it is due.
    void TickAtKeyCheck() {
        ++CallSerial;
        if (TheHost.Now() >= NextDue) ServiceHost();
    }
    void ServiceHost();
    // Lets time pass until `until`, serving the host on the way.
    void WaitUntil(Nanos until);
    // Waits until the keyboard holds a key (or Ctrl-Break is pressed).
    void WaitForKey() { WaitForKeyUntil(NeverDue); }
    // Lets time pass until `until`, or less when a key (or Ctrl-Break) arrives first, serving the host
    // on the way: for a host that waits for its next frame while the program polls for keys.
    void WaitForKeyUntil(Nanos until);
    void Wait(Nanos until, bool endOnKey);
    // True while the program waits for a key with no deadline: until a key comes, only the display's
    // blink phases can change the picture.
    bool AwaitingKey = false;

    // The command line as words: split at runs of codes 0 to 32, at most 255 characters a word.
    void SetCommandLine(const std::vector<std::string>& words);
    // Runs the program; returns its exit code.
    int Run(void (*program)());

    // Bookkeeping of idle polls: a poll with nothing else in between is idle.
    std::uint64_t CallSerial = 1;  // the poll serials below start at 0: no previous poll
    std::uint64_t LastKeyCheckSerial = 0;
    std::uint64_t LastStatusReadSerial = 0;
    Nanos LastStatusSampleAt = 0;  // the moment whose retrace state the last status poll reported
    Nanos NextDue = 0;
    Nanos KeyCheckGrace = 0;  // the host's, taken when the machine is built
    // Long silent runs draw random numbers only; the host is still served every so many words of bits.
    static constexpr std::uint32_t RefillsPerService = 1u << 15;
    std::uint32_t RefillsUntilService = RefillsPerService;
    void RefillRandomBits();
    // The threads that count long runs of silent games (LentRandom.h); the front end sets how many.
    unsigned CountingThreads = 1;
    CountingPool Pool;
};

// The machine the program's platform calls act on.
inline Machine* InstalledMachinePointer = nullptr;
inline Machine& CurrentMachine() { return *InstalledMachinePointer; }

// Installs a machine for the lifetime of this object, putting back the one before.
class InstalledMachine {
public:
    explicit InstalledMachine(Machine& machine);
    ~InstalledMachine();
    InstalledMachine(const InstalledMachine&) = delete;
    InstalledMachine& operator=(const InstalledMachine&) = delete;

private:
    Machine* Previous = nullptr;
};
