// Placeholder until the real platform lands: every entry links and does nothing.
#include "platform/Adapter.h"
#include "platform/Console.h"
#include "platform/Cpu.h"
#include "platform/Machine.h"

void Machine::SetCommandLine(const std::vector<std::string>&) {}
