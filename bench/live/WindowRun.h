#pragma once
// The window front end on a virtual X server: Xvfb started for the run, the program's window found by
// its title, keys pressed through the XTest extension as a keyboard would, and the top of the window
// read back to see when the picture changes.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/live/Process.h"

class VirtualDisplay {
public:
    // A screen of WIDTHxHEIGHT dots in true colour.
    explicit VirtualDisplay(const std::string& size = "1280x1024");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Started() const { return !Name.empty(); }
    pid_t ProcessId() const { return Pid; }
    // ":N"
    std::string Name;

private:
    pid_t Pid = -1;
};

class WindowRun {
public:
    // Starts `binary --window --seed=1 words...` on `display`, with the extra NAME=VALUE environment
    // variables, and waits for its window.
    WindowRun(const std::string& binary, const std::vector<std::string>& words, const std::string& display,
              const std::vector<std::string>& environment = {});
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    bool Started() const { return Window != 0; }
    pid_t ProcessId() const { return Program.Pid(); }
    // Presses and releases the key of an X key symbol name ("x", "space"); returns the moment it was sent.
    SteadyTime Press(const char* keyName);
    // Presses the key and watches the top eighth of the window (the header with the game number) until it
    // changes: the seconds from the key to the read-back that showed the change; none within `limit`.
    std::optional<double> KeyToPicture(const char* keyName, std::chrono::milliseconds limit);

private:
    std::uint64_t TopHash();

    ChildProcess Program;
    struct Connection;
    std::unique_ptr<Connection> X;
    unsigned long Window = 0;
};
