// The program's processor-level calls into the installed machine.

#include "platform/Cpu.h"

#include "platform/Machine.h"
#include "platform/VideoBios.h"

namespace {
std::uint32_t Linear(std::uint16_t segment, std::uint16_t offset) {
    return (static_cast<std::uint32_t>(segment) << 4) + offset;
}
}  // namespace

std::uint8_t PortIn(std::uint16_t port) {
    Machine& machine = CurrentMachine();
    machine.Tick();
    if (port != 0x3DA) return machine.PortIn(port);
    // A status poll with nothing else since the previous one is idle: time runs to the next change of
    // the retrace bit after the moment the previous poll reported, and the read reports the state at
    // that change, however late the host woke up or the poll came. (Counted from the clock instead, a
    // poll that comes after the 64 µs of a retrace, on a slow or busy machine, would skip the retrace's
    // end, and every later one would again wake too late to see it: a wait for the end of the retrace
    // that never ends.)
    Nanos sampleAt = machine.TheHost.Now();
    if (machine.LastStatusReadSerial + 1 == machine.CallSerial) {
        sampleAt = DisplayTiming::NextRetraceEdge(machine.LastStatusSampleAt);
        machine.WaitUntil(sampleAt);
    }
    machine.LastStatusReadSerial = machine.CallSerial;
    machine.LastStatusSampleAt = sampleAt;
    machine.PortIn(port);  // the read's side effect on the attribute flip-flop
    const std::uint8_t value = DisplayTiming::InputStatusAt(sampleAt);
    if (machine.Observer != nullptr) machine.Observer->InputStatusRead(value, sampleAt);
    return value;
}

void PortOut(std::uint16_t port, std::uint8_t value) {
    Machine& machine = CurrentMachine();
    machine.Tick();
    if (machine.Observer != nullptr) machine.Observer->PortWritten(port, value, 8, machine.InterruptsEnabled);
    machine.PortOut(port, value);
}

void PortOutWord(std::uint16_t port, std::uint16_t value) {
    Machine& machine = CurrentMachine();
    machine.Tick();
    if (machine.Observer != nullptr) machine.Observer->PortWritten(port, value, 16, machine.InterruptsEnabled);
    machine.PortOut(port, LowByte(value));
    machine.PortOut(static_cast<std::uint16_t>(port + 1), HighByte(value));
}

std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset) {
    Machine& machine = CurrentMachine();
    ++machine.CallSerial;
    return machine.ReadByte(Linear(segment, offset));
}

void PokeByte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    Machine& machine = CurrentMachine();
    ++machine.CallSerial;
    const std::uint32_t linear = Linear(segment, offset);
    if (machine.Observer != nullptr) machine.Observer->MemoryWritten(linear, value, MemoryWriter::Program);
    machine.WriteByte(linear, value);
}

std::uint16_t PeekWord(std::uint16_t segment, std::uint16_t offset) {
    Machine& machine = CurrentMachine();
    ++machine.CallSerial;
    const std::uint32_t linear = Linear(segment, offset);
    return MakeWord(machine.ReadByte(linear + 1), machine.ReadByte(linear));
}

void PokeWord(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
    Machine& machine = CurrentMachine();
    ++machine.CallSerial;
    const std::uint32_t linear = Linear(segment, offset);
    if (machine.Observer != nullptr) {
        machine.Observer->MemoryWritten(linear, LowByte(value), MemoryWriter::Program);
        machine.Observer->MemoryWritten(linear + 1, HighByte(value), MemoryWriter::Program);
    }
    machine.WriteByte(linear, LowByte(value));
    machine.WriteByte(linear + 1, HighByte(value));
}

void DisableInterrupts() {
    Machine& machine = CurrentMachine();
    ++machine.CallSerial;
    machine.InterruptsEnabled = false;
}

void EnableInterrupts() {
    Machine& machine = CurrentMachine();
    ++machine.CallSerial;
    machine.InterruptsEnabled = true;
}

void VideoInterrupt(Registers& registers) {
    Machine& machine = CurrentMachine();
    machine.Tick();
    if (machine.Observer != nullptr) machine.Observer->VideoInterruptCalled(registers);
    RunVideoBios(machine, registers);
}
