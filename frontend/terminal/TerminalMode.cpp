#include "frontend/terminal/TerminalMode.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

termios SavedSettings{};
volatile std::sig_atomic_t Active = 0;
volatile std::sig_atomic_t Suspended = 0;  // the terminal given back at Ctrl-Z: the run goes on once continued
volatile std::sig_atomic_t Resized = 0;
volatile std::sig_atomic_t Continued = 0;
volatile std::sig_atomic_t EndRequested = 0;  // the signal asking the program to end, 0 for none
std::array<int, 2> WakePipe = {-1, -1};
bool HandlersInstalled = false;

// Alternate screen, cursor hidden, no automatic wrap at the right edge, default pen, screen cleared.
constexpr char EnterSequence[] = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[0m\x1b[2J";
// Ends an unfinished synchronized frame, then undoes the above.
constexpr char LeaveSequence[] = "\x1b[?2026l\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

// Signals that end the process at once, after the terminal is restored: something is wrong.
constexpr std::array<int, 5> EndingSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// Signals that ask the program to end: the host stops it at its next platform call, so that the run's
// table and report are complete, the terminal is restored and the rows left on the screen are printed,
// as after any other end (a hang-up, a dropped SSH session, leaves no terminal to print them to), and
// then the signal ends the process as it would have. A second one while the first is pending ends it
// at once, unless one of the two is a hang-up's.
constexpr std::array<int, 4> EndRequestSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Only async-signal-safe calls from here on: these run inside signal handlers too.
void WriteAll(const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t written = write(STDOUT_FILENO, data, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

void Wake() {
    const int saved = errno;
    const char byte = 0;
    // A full pipe wakes the host as well, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = write(WakePipe[1], &byte, 1);
    errno = saved;
}

void Restore() {
    if (Active == 0) return;
    Active = 0;
    WriteAll(LeaveSequence, sizeof LeaveSequence - 1);
    // Unread input goes: a late answer of the terminal must not reach the shell as typed text.
    tcflush(STDIN_FILENO, TCIFLUSH);
    tcsetattr(STDIN_FILENO, TCSANOW, &SavedSettings);
}

void SetHandler(int signal, void (*handler)(int)) {
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

// A signal the process was started to ignore (nohup) stays ignored.
bool Ignored(int signal) {
    struct sigaction current{};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void OnEndingSignal(int signal) {
    Restore();
    SetHandler(signal, SIG_DFL);
    raise(signal);  // delivered when the handler returns, with the default action
}

void OnEndRequest(int signal) {
    // A hang-up comes with other signals of the session's end (the kernel's SIGHUP, the shell's SIGHUP, or
    // its SIGTERM to a stopped job): the same end, not a second request of a person's.
    if (EndRequested != 0 && (signal == SIGHUP || EndRequested == SIGHUP)) return;
    if (EndRequested != 0 || (Active == 0 && Suspended == 0)) {
        OnEndingSignal(signal);
        return;
    }
    EndRequested = signal;
    Wake();
}

void OnStopSignal(int) {
    const int saved = errno;
    if (Active != 0) Suspended = 1;
    Restore();
    SetHandler(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    errno = saved;
}

void OnContinueSignal(int) {
    Continued = 1;
    Wake();
}

void OnResizeSignal(int) {
    Resized = 1;
    Wake();
}

void ApplyFrontEndState() {
    termios raw = SavedSettings;
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON | PARMRK | INPCK);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    // Reads return at once with what is there, so standard input needs no non-blocking flag (which the
    // shell would inherit).
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    Active = 1;
    Suspended = 0;
    WriteAll(EnterSequence, sizeof EnterSequence - 1);
    SetHandler(SIGTSTP, OnStopSignal);
}

}  // namespace

bool EnterTerminalMode() {
    if (tcgetattr(STDIN_FILENO, &SavedSettings) != 0) return false;
    if (!HandlersInstalled) {
        if (pipe2(WakePipe.data(), O_NONBLOCK | O_CLOEXEC) != 0) return false;
        for (const int signal : EndingSignals) {
            if (!Ignored(signal)) SetHandler(signal, OnEndingSignal);
        }
        for (const int signal : EndRequestSignals) {
            if (!Ignored(signal)) SetHandler(signal, OnEndRequest);
        }
        SetHandler(SIGWINCH, OnResizeSignal);
        SetHandler(SIGCONT, OnContinueSignal);
        std::atexit(Restore);
        HandlersInstalled = true;
    }
    ApplyFrontEndState();
    return true;
}

void LeaveTerminalMode() { Restore(); }

void ReenterTerminalMode() {
    // Stopped through SIGTSTP the terminal was given back, and the shell may have changed its settings
    // since; continued after any other stop, the saved settings still hold.
    if (Active == 0 && tcgetattr(STDIN_FILENO, &SavedSettings) != 0) return;
    ApplyFrontEndState();
}

void StopLikeCtrlZ() {
    raise(SIGTSTP);  // the handler gives the terminal back and stops the process
    // Continued, or never stopped (a shell without job control discards the stop): either way the
    // terminal is to be set up again and the page drawn anew.
    Continued = 1;
}

void EndBySignal(int signal) {
    SetHandler(signal, SIG_DFL);
    raise(signal);
    std::_Exit(128 + signal);
}

void RequestEndAfterHangUp() {
    // The kernel's SIGHUP may have asked already: that is the same end, not a second request.
    if (EndRequested == 0) EndRequested = SIGHUP;
}

int SignalWakeDescriptor() { return WakePipe[0]; }

void DrainSignalWake() {
    std::array<char, 64> bytes{};
    while (read(WakePipe[0], bytes.data(), bytes.size()) > 0) {
    }
}

bool SignalEventsPending() { return Resized != 0 || Continued != 0 || EndRequested != 0; }

SignalEvents TakeSignalEvents() {
    SignalEvents events;
    events.Resized = Resized != 0;
    events.Continued = Continued != 0;
    events.EndSignal = EndRequested;
    Resized = 0;
    Continued = 0;
    return events;
}
