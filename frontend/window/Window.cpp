// The window front end: the program on an emulated PC whose display is a window on this desktop.

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/HostOptions.h"
#include "frontend/WindowModule.h"
#include "frontend/window/HangUpSignals.h"
#include "frontend/window/WindowHost.h"

namespace {

int NotOpened(const std::string& reason, char* error, std::size_t errorSize) {
    if (errorSize > 0) std::snprintf(error, errorSize, "%s", reason.c_str());
    return WindowNotOpened;
}

}  // namespace

int WolkenhainerRunWindow(const char* version, int wordCount, const char* const* words, char* error,
                          std::size_t errorSize) {
    if (std::strcmp(version, WOLKEN_VERSION) != 0) {
        return NotOpened(std::string("the window module is of version ") + WOLKEN_VERSION + ", the program of " +
                             version,
                         error, errorSize);
    }
    const HostCommand command = ParseHostWords(std::vector<std::string>(words, words + wordCount));
    if (!command.Error.empty()) return NotOpened(command.Error, error, errorSize);
    std::string reason;
    std::unique_ptr<WindowHost> host = WindowHost::Open(command.Options, reason);
    if (host == nullptr) return NotOpened(reason, error, errorSize);
    CatchHangUpAndQuit();
    auto machine = std::make_unique<Machine>(*host, command.Options.Kind);
    const int code = RunRecordedProgramOn(*machine, *host, command.Options);
    host->Close();
    const std::string rows = ScreenRowsAsText(machine->Vga);
    std::fwrite(rows.data(), 1, rows.size(), stdout);
    std::fflush(stdout);
    if (const int signal = HangUpOrQuit()) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);  // ends the process as the signal does
    }
    return code;
}
