#pragma once
// The window front end is a module of its own (wolkenhainer-window.so), loaded only when the window is
// chosen, so that the terminal and headless runs never load the window library and the libraries it
// pulls in. This is what the module and the binary that loads it agree on: plain C types only, so that a
// module of another build cannot misread what it is given.

#include <cstddef>

// The module's entry: reads the host's words (the command line without the program's name) as the binary
// does, runs the program in a window and returns its exit code; or WindowNotOpened with the reason in
// `error`, a text of at most `errorSize` bytes with its end, when no window can be opened. The module
// carries its own copy of the emulated PC.
extern "C" int WolkenhainerRunWindow(const char* version, int wordCount, const char* const* words, char* error,
                                     std::size_t errorSize);
using WindowModuleEntry = decltype(&WolkenhainerRunWindow);

inline constexpr const char* WindowModuleEntryName = "WolkenhainerRunWindow";
inline constexpr const char* WindowModuleFile = "wolkenhainer-window.so";
inline constexpr int WindowNotOpened = -1;
