// The window front end: the program on an emulated PC whose display is a window on this desktop.

#include <cstdio>
#include <cstring>

#include "frontend/WindowModule.h"
#include "frontend/window/WindowHost.h"

int WolkenhainerRunWindow(const char* version, const LaunchOptions& options, std::string& error) {
    // A module of another build would read the options with another layout.
    if (std::strcmp(version, WOLKEN_VERSION) != 0) {
        error = std::string("the window module is of version ") + WOLKEN_VERSION + ", the program of " + version;
        return WindowNotOpened;
    }
    std::unique_ptr<WindowHost> host = WindowHost::Open(options, error);
    if (host == nullptr) return WindowNotOpened;
    auto machine = std::make_unique<Machine>(*host, options.Kind);
    const int code = RunProgramOn(*machine, options);
    host->Close();
    const std::string rows = ScreenRowsAsText(machine->Vga);
    std::fwrite(rows.data(), 1, rows.size(), stdout);
    std::fflush(stdout);
    return code;
}
