#pragma once
// The host of a machine shown in a terminal: the real monotonic clock, keys from the terminal, and a
// frame at most once per emulated display frame, sent only when something changed. Waiting sleeps in
// poll() until input, a signal or the next due moment, so a program waiting for a key costs no CPU.

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/terminal/KeyDecoder.h"
#include "frontend/terminal/ScreenWriter.h"
#include "frontend/terminal/TerminalColour.h"
#include "frontend/terminal/TerminalLayout.h"
#include "frontend/terminal/TerminalPage.h"
#include "frontend/shared/RecordingHost.h"

// Expects the terminal in the state EnterTerminalMode sets up.
class TerminalHost : public RecordingHost {
public:
    explicit TerminalHost(ColourMode mode);

    Nanos Now() override;
    void Sleep(Nanos until) override;
    Nanos NextDue() override;
    void Service(Machine& machine) override;
    void EmptyKeyCheck(Machine& machine, bool idle) override;

    // Shown at once in the terminal's bottom row below the page, where it has one, and in its title.
    void ShowRecordProblem(const std::string& message) override;
    // Kept for standard error once the terminal is given back.
    void SayAfterTheRun(const std::string& message) override { AfterTheRun.push_back(message); }
    const std::vector<std::string>& ToSayAfterTheRun() const { return AfterTheRun; }
    ~TerminalHost() override;

    // The signal (SIGINT, SIGTERM) that stopped the program, 0 when it ended by itself.
    int EndedBySignal() const { return EndSignal; }

private:
    // Sleeps until `until`; with `watchInput` returns early when a key or a signal arrives.
    void WaitFor(Nanos until, bool watchInput);
    void ReadInput();
    void DeliverInput(Machine& machine);
    void HandleSignals();
    void MeasureTerminal(bool redraw);
    void ShowFrame(const Adapter& adapter);
    void Send(const std::string& bytes);
    void ShowNotice();

    Nanos Start = 0;
    KeyDecoder Decoder;
    ScreenWriter Writer;
    TerminalPageReader Reader;
    TerminalPage Page;
    PagePlacement Placement;
    int Columns = 0;
    int Rows = 0;
    bool ResizeAsked = false;
    Nanos NextFrame = 0;
    // Frames shown in all, and as counted at the previous key check: a frame between two idle key
    // checks means the terminal shows all the program has done.
    std::uint64_t FramesShown = 0;
    std::uint64_t FramesAtLastKeyCheck = 0;
    std::string Output;
    int EndSignal = 0;
    std::string Notice;  // a problem of the record's files, shown below the page and in the title
    std::vector<std::string> AfterTheRun;
};
