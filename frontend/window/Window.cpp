// The window front end: the program on an emulated PC whose display is a window on this desktop.

#include <cstdio>

#include "frontend/Launch.h"
#include "frontend/window/WindowHost.h"

int RunWindow(const LaunchOptions& options) {
    std::string error;
    std::unique_ptr<WindowHost> host = WindowHost::Open(options, error);
    if (host == nullptr) {
        std::fprintf(stderr, "wolkenhainer: no window can be opened (%s); showing the screen in this terminal instead\n",
                     error.c_str());
        return RunTerminal(options);
    }
    auto machine = std::make_unique<Machine>(*host, options.Kind);
    const int code = RunProgramOn(*machine, options);
    host->Close();
    const std::string rows = ScreenRowsAsText(machine->Vga);
    std::fwrite(rows.data(), 1, rows.size(), stdout);
    std::fflush(stdout);
    return code;
}
