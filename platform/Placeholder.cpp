// Placeholder until the real platform lands: every entry links and does nothing.
#include "platform/Adapter.h"
#include "platform/Console.h"
#include "platform/Cpu.h"
#include "platform/Machine.h"

std::uint8_t Sequencer::Read(std::uint8_t) const { return 0; }
void Sequencer::Write(std::uint8_t, std::uint8_t) {}
std::uint8_t GraphicsController::Read(std::uint8_t) const { return 0; }
void GraphicsController::Write(std::uint8_t, std::uint8_t) {}
std::uint8_t AttributeController::Read(std::uint8_t) const { return 0; }
void AttributeController::Write(std::uint8_t, std::uint8_t) {}
void AttributeController::WritePort(std::uint8_t) {}
std::uint8_t CrtController::Read(std::uint8_t) const { return 0; }
void CrtController::Write(std::uint8_t, std::uint8_t) {}
std::uint8_t ColourLookup::ReadData() { return 0; }
void ColourLookup::WriteData(std::uint8_t) {}
int DisplayTiming::LineAt(Nanos) { return 0; }
std::uint8_t DisplayTiming::InputStatusAt(Nanos) { return 0; }
Nanos DisplayTiming::NextRetraceEdge(Nanos now) { return now; }
Nanos DisplayTiming::NextRetraceStart(Nanos now) { return now; }
std::uint8_t Adapter::CpuRead(std::uint32_t) const { return 0; }
void Adapter::CpuWrite(std::uint32_t, std::uint8_t) {}
std::uint32_t Adapter::ColourRgb(int) const { return 0; }

static Machine* Installed = nullptr;
Machine::Machine(Host& host, MachineKind kind) : TheHost(host), Kind(kind) {}
std::uint8_t Machine::ReadByte(std::uint32_t) const { return 0; }
void Machine::WriteByte(std::uint32_t, std::uint8_t) {}
std::uint8_t Machine::PortIn(std::uint16_t) { return 0; }
void Machine::PortOut(std::uint16_t, std::uint8_t) {}
void Machine::ServiceHost() {}
void Machine::WaitUntil(Nanos) {}
void Machine::WaitForKey() {}
void Machine::SetCommandLine(const std::vector<std::string>&) {}
int Machine::Run(void (*program)()) { program(); return 0; }
Machine& CurrentMachine() { return *Installed; }
InstalledMachine::InstalledMachine(Machine& machine) : Previous(Installed) { Installed = &machine; }
InstalledMachine::~InstalledMachine() { Installed = Previous; }

std::uint8_t PortIn(std::uint16_t) { return 0; }
void PortOut(std::uint16_t, std::uint8_t) {}
void PortOutWord(std::uint16_t, std::uint16_t) {}
std::uint8_t PeekByte(std::uint16_t, std::uint16_t) { return 0; }
void PokeByte(std::uint16_t, std::uint16_t, std::uint8_t) {}
std::uint16_t PeekWord(std::uint16_t, std::uint16_t) { return 0; }
void PokeWord(std::uint16_t, std::uint16_t, std::uint16_t) {}
void DisableInterrupts() {}
void EnableInterrupts() {}
void VideoInterrupt(Registers&) {}

void SetTextMode(std::uint16_t) {}
std::uint16_t LastMode() { return 3; }
void SetWindow(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t) {}
void ClearWindow() {}
void SetTextColour(std::uint8_t) {}
void SetTextBackground(std::uint8_t) {}
void WriteText(const Text&) {}
void WriteChar(std::uint8_t) {}
void WriteInteger(std::int32_t, int) {}
void WriteLineBreak() {}
bool KeyPending() { return false; }
std::uint8_t ReadKey() { return 0; }
void Delay(std::uint16_t) {}
void SeedRandomFromClock() {}
int ParameterCount() { return 0; }
Text ParameterText(int) { return {}; }
DecimalResult DecimalToInteger(const Text&) { return {}; }
int ProcessorClass() { return 2; }
void ExitProgram(std::uint8_t code) { throw ProgramExit{code}; }
