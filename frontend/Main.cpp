// Placeholder until the host's command line lands.
#include "frontend/Launch.h"
int main() { return RunHeadless({}); }
