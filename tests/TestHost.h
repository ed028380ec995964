#pragma once
// A host for tests: a virtual clock that moves only when the program waits, keys pushed by the test,
// no display. Running out of keys while the program waits for one stops the program with code 3.

#include <deque>

#include "game/Program.h"
#include "platform/Console.h"
#include "platform/Machine.h"

class TestHost : public Host {
public:
    Nanos Clock = 0;
    int Services = 0;

    Nanos Now() override { return Clock; }
    void Sleep(Nanos until) override {
        if (until == NeverDue) throw ProgramExit{3};
        if (until > Clock) Clock = until;
    }
    Nanos NextDue() override { return NeverDue; }
    void Service(Machine&) override { ++Services; }
    void EmptyKeyCheck(Machine& machine, bool) override { machine.WaitUntil(Clock + 1'000'000); }
    // The clock stands still while the program works: a due Service cannot wait for anything.
    Nanos KeyCheckGrace() const override { return 0; }
};

// A fresh machine, installed for the test's lifetime, with the program's globals reset.
struct TestMachine {
    TestHost Host;
    Machine Pc{Host};
    InstalledMachine Installed{Pc};

    TestMachine() { ResetProgramState(); }
    explicit TestMachine(MachineKind kind) : Pc(Host, kind) { ResetProgramState(); }

    // Cell (column, row), 1-based, as the display shows it.
    std::uint8_t Character(int column, int row) const { return Pc.Vga.CellCharacter((row - 1) * 80 + column - 1); }
    std::uint8_t Attribute(int column, int row) const { return Pc.Vga.CellAttribute((row - 1) * 80 + column - 1); }
};
