// Where no other instruction set is built for (arm64, the page), the plain counting.

#include "platform/counting/WordCounters.h"

const WordCounters& ChosenWordCounters() { return PlainWordCounters; }

std::vector<const WordCounters*> RunnableWordCounters() { return {&PlainWordCounters}; }
