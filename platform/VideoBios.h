#pragma once
// The emulated video BIOS (interrupt 10h). It reaches the adapter through the machine's ports and memory,
// exactly as the program does, so what it loads is observable as if the program had written it.

#include "platform/Registers.h"

class Machine;

void RunVideoBios(Machine& machine, Registers& registers);
// Service AH=00h: set text mode 3 with everything that belongs to it.
void SetVideoMode3(Machine& machine);
