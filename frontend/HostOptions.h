#pragma once
// The host's own words on the command line: every word that begins with "--".

#include <string>
#include <string_view>
#include <vector>

#include "frontend/Launch.h"

enum class FrontEnd { Best, Headless, Terminal, Window };

struct HostCommand {
    FrontEnd Choice = FrontEnd::Best;
    LaunchOptions Options;
    bool ShowHelp = false;
    bool ShowVersion = false;
    std::string Error;  // empty when the words were understood
};

HostCommand ParseHostWords(const std::vector<std::string>& words);
// The name --machine= gives the kind by.
std::string_view MachineName(MachineKind kind);
extern const char* const HostUsage;
