#include "frontend/terminal/TerminalHost.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "frontend/terminal/TerminalMode.h"
#include "platform/Machine.h"

namespace {

Nanos MonotonicNanos() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<Nanos>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Asks whether the terminal knows synchronized output; the answer arrives among the keys.
constexpr char SynchronizedOutputQuery[] = "\x1b[?2026$p";

}  // namespace

TerminalHost::TerminalHost(ColourMode mode) : Start(MonotonicNanos()), Writer(mode), Reader(mode) {
    Send(SynchronizedOutputQuery);
    MeasureTerminal(true);
}

Nanos TerminalHost::Now() { return MonotonicNanos() - Start; }

void TerminalHost::Sleep(Nanos until) {
    // Input read already waits for the next Service, which the machine gives at the due moment it
    // knows; until then only time passes.
    if (Decoder.HasInput() || SignalEventsPending()) {
        if (until != NeverDue) WaitFor(until, false);
        return;
    }
    WaitFor(std::min(until, Decoder.Deadline()), true);
}

Nanos TerminalHost::NextDue() {
    if (Decoder.HasInput() || SignalEventsPending()) return Now();
    return std::min(NextFrame, Decoder.Deadline());
}

void TerminalHost::Service(Machine& machine) {
    ReadInput();
    DeliverInput(machine);
    HandleSignals();
    const Nanos now = Now();
    if (now >= NextFrame) {
        ShowFrame(machine.Vga);
        NextFrame = DisplayTiming::NextFrameStart(now);
    }
}

void TerminalHost::EmptyKeyCheck(Machine& machine, bool idle) {
    const bool frameSinceLastCheck = FramesShown != FramesAtLastKeyCheck;
    FramesAtLastKeyCheck = FramesShown;
    if (!idle) return;
    if (frameSinceLastCheck) {
        // Nothing has changed since that frame: only input, a signal or an Esc coming due can matter.
        if (!Decoder.HasInput() && !SignalEventsPending()) WaitFor(Decoder.Deadline(), true);
    } else {
        machine.WaitForKeyUntil(NextFrame);
    }
    machine.ServiceHost();
}

void TerminalHost::WaitFor(Nanos until, bool watchInput) {
    std::array<pollfd, 2> watched = {{{STDIN_FILENO, POLLIN, 0}, {SignalWakeDescriptor(), POLLIN, 0}}};
    timespec timeout{};
    if (until != NeverDue) {
        const Nanos left = std::max<Nanos>(until - Now(), 0);
        timeout.tv_sec = static_cast<time_t>(left / 1'000'000'000);
        timeout.tv_nsec = static_cast<long>(left % 1'000'000'000);
    }
    const int ready = ppoll(watched.data(), watchInput ? watched.size() : 0, until == NeverDue ? nullptr : &timeout, nullptr);
    if (ready <= 0) return;
    if ((watched[1].revents & POLLIN) != 0) DrainSignalWake();
    if ((watched[0].revents & POLLIN) != 0) ReadInput();
    if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) RequestEndAfterHangUp();
}

void TerminalHost::ReadInput() {
    std::array<std::uint8_t, 512> bytes{};
    for (;;) {
        const ssize_t count = read(STDIN_FILENO, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        Decoder.Feed(bytes.data(), static_cast<std::size_t>(count), Now());
    }
    Decoder.Expire(Now());
}

void TerminalHost::DeliverInput(Machine& machine) {
    for (const TerminalInput& input : Decoder.Take()) {
        switch (input.What) {
        case TerminalInput::Kind::Character: machine.Keys.PushCharacter(input.Code); break;
        case TerminalInput::Kind::Extended: machine.Keys.PushExtended(input.Code); break;
        case TerminalInput::Kind::Break: machine.Keys.PressBreak(); break;
        case TerminalInput::Kind::Suspend: StopLikeCtrlZ(); break;
        case TerminalInput::Kind::SynchronizedOutput: Writer.UseSynchronizedOutput(input.Code == 1); break;
        }
    }
}

void TerminalHost::HandleSignals() {
    const SignalEvents events = TakeSignalEvents();
    if (events.EndSignal != 0) {
        EndSignal = events.EndSignal;
        throw ProgramExit{128 + EndSignal};
    }
    if (events.Continued) {
        ReenterTerminalMode();
        MeasureTerminal(true);
    } else if (events.Resized) {
        MeasureTerminal(false);
    }
}

void TerminalHost::MeasureTerminal(bool redraw) {
    winsize size{};
    int columns = TerminalPage::Columns;
    int rows = TerminalPage::Rows;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        columns = size.ws_col;
        rows = size.ws_row;
    }
    if (!redraw && columns == Columns && rows == Rows) return;
    Columns = columns;
    Rows = rows;
    Placement = PlacePage(columns, rows);
    NextFrame = 0;
    if (Placement.Fits) {
        Send("\x1b[0m\x1b[2J");
        Writer.PlaceAt(Placement.Column, Placement.Row);
        ShowNotice();
        return;
    }
    if (!ResizeAsked) {
        Send(ResizeRequest);
        ResizeAsked = true;
    }
    Send(TooSmallScreen(columns, rows));
    Writer.Forget();
}

TerminalHost::~TerminalHost() {
    if (!Notice.empty()) Send("\x1b[23;2t");  // the title the terminal had
}

void TerminalHost::ShowRecordProblem(const std::string& message) {
    // Only printable text reaches the terminal: a file's name may hold anything.
    std::string shown;
    for (const char c : message) shown += static_cast<unsigned char>(c) < ' ' || c == '\x7f' ? '?' : c;
    if (Notice.empty()) Send("\x1b[22;2t");  // keeps the terminal's title to give it back
    Notice = shown;
    Send("\x1b]2;Wolkenhainer: " + Notice + "\x1b\\");
    ShowNotice();
}

void TerminalHost::ShowNotice() {
    if (Notice.empty() || !Placement.Fits || Rows <= Placement.Row + TerminalPage::Rows) return;
    // The terminal's bottom row, below the page, in reverse video, cut to the terminal's width (whole
    // characters); the cursor and the pen are saved around it, so the page's writer finds them as it left them.
    std::string row;
    int columns = 0;
    for (const char c : Notice) {
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (starts && ++columns > Columns) break;
        row += c;
    }
    Send("\x1b" "7\x1b[" + std::to_string(Rows) + ";1H\x1b[0;7m" + row + "\x1b[0m\x1b" "8");
}

void TerminalHost::ShowFrame(const Adapter& adapter) {
    ++FramesShown;
    if (!Placement.Fits) return;
    Reader.Read(adapter, Page);
    Output.clear();
    Writer.AppendFrame(Page, Output);
    Send(Output);
}

void TerminalHost::Send(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        done += static_cast<std::size_t>(written);
    }
}
