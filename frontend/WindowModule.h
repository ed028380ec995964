#pragma once
// The window front end is a module of its own (wolkenhainer-window.so), loaded only when the window is
// chosen, so that the terminal and headless runs never load the window library and the libraries it
// pulls in. This is what the module and the binary that loads it agree on.

#include <string>

#include "frontend/Launch.h"

// The module's entry: runs the program in a window and returns its exit code, or WindowNotOpened with the
// reason in `error` when no window can be opened. The module carries its own copy of the emulated PC.
extern "C" int WolkenhainerRunWindow(const char* version, const LaunchOptions& options, std::string& error);
using WindowModuleEntry = decltype(&WolkenhainerRunWindow);

inline constexpr const char* WindowModuleEntryName = "WolkenhainerRunWindow";
inline constexpr const char* WindowModuleFile = "wolkenhainer-window.so";
inline constexpr int WindowNotOpened = -1;
