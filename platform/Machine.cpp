// One emulated PC: its memory and port decode, and the way it lets time pass through its host.

#include "platform/Machine.h"

#include <algorithm>

#include "platform/Parameters.h"
#include "platform/VideoBios.h"

Machine::Machine(Host& host, MachineKind kind) : TheHost(host), Kind(kind) {
    // The PC is switched on with DOS in 80 x 25 colour text and a blank screen.
    SetVideoMode3(*this);
    NextDue = TheHost.NextDue();
    KeyCheckGrace = TheHost.KeyCheckGrace();
}

std::uint8_t Machine::ReadByte(std::uint32_t linear) const {
    linear &= MemorySize - 1;
    if (linear >= 0xA0000 && linear < 0xC0000) return Vga.CpuRead(linear);
    return Memory[linear];
}

void Machine::WriteByte(std::uint32_t linear, std::uint8_t value) {
    linear &= MemorySize - 1;
    if (linear >= 0xA0000 && linear < 0xC0000) {
        Vga.CpuWrite(linear, value);
    } else if (linear < 0xA0000) {
        Memory[linear] = value;
    }
}

// Every port of the adapter is decoded here and nowhere else.
std::uint8_t Machine::PortIn(std::uint16_t port) {
    switch (port) {
        case 0x3C1: return Vga.Attribute.Read(Vga.Attribute.Index & 0x1F);
        case 0x3C4: return Vga.Seq.Index;
        case 0x3C5: return Vga.Seq.Read(Vga.Seq.Index);
        case 0x3C9: return Vga.Dac.ReadData();
        case 0x3CC: return Vga.Misc.Read();
        case 0x3CE: return Vga.Graphics.Index;
        case 0x3CF: return Vga.Graphics.Read(Vga.Graphics.Index);
        case 0x3D4: return Vga.Crtc.Index;
        case 0x3D5: return Vga.Crtc.Read(Vga.Crtc.Index);
        case 0x3DA:
            Vga.Attribute.DataNext = false;  // reading input status 1 resets the attribute flip-flop
            return DisplayTiming::InputStatusAt(TheHost.Now());
        default: return 0xFF;
    }
}

void Machine::PortOut(std::uint16_t port, std::uint8_t value) {
    switch (port) {
        case 0x3C0: Vga.Attribute.WritePort(value); break;
        case 0x3C2: Vga.Misc.Write(value); break;
        case 0x3C4: Vga.Seq.Index = value; break;
        case 0x3C5: Vga.Seq.Write(Vga.Seq.Index, value); break;
        case 0x3C7: Vga.Dac.ReadIndex = value; Vga.Dac.Component = 0; break;
        case 0x3C8: Vga.Dac.WriteIndex = value; Vga.Dac.Component = 0; break;
        case 0x3C9: Vga.Dac.WriteData(value); break;
        case 0x3CE: Vga.Graphics.Index = value; break;
        case 0x3CF: Vga.Graphics.Write(Vga.Graphics.Index, value); break;
        case 0x3D4: Vga.Crtc.Index = value; break;
        case 0x3D5: Vga.Crtc.Write(Vga.Crtc.Index, value); break;
        default: break;
    }
}

void Machine::ServiceHost() {
    TheHost.Service(*this);
    NextDue = TheHost.NextDue();
}

void Machine::WaitUntil(Nanos until) { Wait(until, false); }

void Machine::WaitForKeyUntil(Nanos until) { Wait(until, true); }

void Machine::Wait(Nanos until, bool endOnKey) {
    AwaitingKey = endOnKey && until == NeverDue;
    for (;;) {
        const Nanos now = TheHost.Now();
        if (now >= NextDue) {
            ServiceHost();
            continue;
        }
        if (now >= until || (endOnKey && (!Keys.Empty() || Keys.BreakPending))) {
            AwaitingKey = false;
            return;
        }
        TheHost.Waiting();
        TheHost.Sleep(std::min(until, NextDue));
        NextDue = TheHost.NextDue();  // input that woke a real host early is collected at once
    }
}

void Machine::SetCommandLine(const std::vector<std::string>& words) {
    // The runtime sees one command tail; a word given with blanks inside becomes several words.
    std::string tail;
    for (const std::string& word : words) {
        if (!tail.empty()) tail += ' ';
        tail += word;
    }
    Parameters = SplitCommandLine(tail);
}

int Machine::Run(void (*program)()) {
    try {
        program();
    } catch (const ProgramExit& exit) {
        return exit.Code;
    }
    return 0;
}

void Machine::RefillRandomBits() {
    Rng.Reservoir = Rng.Next();
    Rng.ReservoirBits = 64;
    if (--RefillsUntilService == 0) {
        RefillsUntilService = RefillsPerService;
        Tick();
    }
}

InstalledMachine::InstalledMachine(Machine& machine) : Previous(InstalledMachinePointer) {
    InstalledMachinePointer = &machine;
}
InstalledMachine::~InstalledMachine() { InstalledMachinePointer = Previous; }
