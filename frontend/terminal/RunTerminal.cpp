// The terminal front end: the program's machine shown in the terminal it was started in.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <unistd.h>

#include "frontend/Launch.h"
#include "frontend/terminal/TerminalColour.h"
#include "frontend/terminal/TerminalHost.h"
#include "frontend/terminal/TerminalMode.h"

int RunTerminal(const LaunchOptions& options) {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::fputs("wolkenhainer: the terminal front end needs a terminal on standard input and standard output\n", stderr);
        return 2;
    }
    // A terminal that says it understands no control sequences would show the screen as garbage.
    const char* term = std::getenv("TERM");
    if (term != nullptr && std::string(term) == "dumb") {
        std::fputs("wolkenhainer: this terminal (TERM=dumb) cannot show the screen; use --window or --headless\n", stderr);
        return 2;
    }
    const ColourMode mode = ChooseColourMode(options.Colours, std::getenv("NO_COLOR"), std::getenv("COLORTERM"));
    if (!EnterTerminalMode()) {
        std::perror("wolkenhainer: cannot set up the terminal");
        return 2;
    }
    int code = 0;
    int endSignal = 0;
    std::string rowsLeft;
    std::vector<std::string> problems;
    {
        TerminalHost host(mode);
        Machine machine(host, options.Kind);
        code = RunRecordedProgramOn(machine, host, options);
        endSignal = host.EndedBySignal();
        rowsLeft = ScreenRowsAsText(machine.Vga);
        problems = host.ToSayAfterTheRun();
    }
    // What the program left on the screen stays in view on the normal screen, as on the old machine.
    LeaveTerminalMode();
    std::fwrite(rowsLeft.data(), 1, rowsLeft.size(), stdout);
    std::fflush(stdout);
    for (const std::string& problem : problems) RecordingHost::SayOnStandardError(problem);
    if (endSignal != 0) EndBySignal(endSignal);
    return code;
}
