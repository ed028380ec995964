// The host program: reads its own words, picks a front end and runs the game on the emulated PC.

#include <cstdio>
#include <cstdlib>

#include "frontend/HostOptions.h"
#include "lesson/class/ClassFiles.h"
#include "lesson/run/OutputFiles.h"

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    const HostCommand command = ParseHostWords(words);
    if (!command.Error.empty()) {
        std::fprintf(stderr, "wolkenhainer: %s\n(see wolkenhainer --help)\n", command.Error.c_str());
        return 2;
    }
    if (command.ShowHelp) {
        std::fputs(HostUsage, stdout);
        return 0;
    }
    if (command.ShowVersion) {
        std::printf("wolkenhainer %s\n", WOLKEN_VERSION);
        return 0;
    }
    if (!command.Options.ClassPath.empty()) return PoolClassFiles(command.Options);
    // A file of the run's that cannot be written is found before the program starts, not at its end, and
    // before any file is touched; the table is created once the front end stands (RunRecordedProgramOn),
    // so that a start the front end refuses leaves every file as it was too.
    if (const std::optional<std::string> problem = CheckOutputFiles(command.Options)) {
        std::fprintf(stderr, "wolkenhainer: %s\n", problem->c_str());
        return 2;
    }
    switch (command.Choice) {
        case FrontEnd::Headless: return RunHeadless(command.Options);
        case FrontEnd::Terminal: return RunTerminal(command.Options);
        case FrontEnd::Window: return RunWindow(words, command.Options);
        case FrontEnd::Best: break;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool haveDisplay = (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
    return haveDisplay ? RunWindow(words, command.Options) : RunTerminal(command.Options);
}
