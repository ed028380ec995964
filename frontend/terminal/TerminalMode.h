#pragma once
// The terminal's state while the front end runs (raw input, alternate screen, hidden cursor, no line
// wrap) and its restoration on every way out: the normal end, exit(), and the signals that end or stop
// the process. SIGINT, SIGTERM, SIGHUP and SIGQUIT are taken as a request to end, which the host carries
// out at the program's next platform call (EndSignal below); the signals of a fault restore the terminal
// at once. Either way the signal is raised again in the end, so that it ends the process as it would have.

// Saves the terminal's settings and switches to the front end's state. False when standard input is
// no terminal whose settings can be read and changed.
bool EnterTerminalMode();
// Puts back what EnterTerminalMode found. Safe to call more than once and from a signal handler.
void LeaveTerminalMode();
// Switches to the front end's state again after the process was stopped and continued.
void ReenterTerminalMode();
// The terminal has gone away: the program is to end as after SIGHUP (EndSignal below).
void RequestEndAfterHangUp();
// Ctrl-Z: gives the terminal back and stops the process as the shell's job control expects; when it
// is continued, the next signal events say so (Continued), so that the terminal is set up again.
void StopLikeCtrlZ();
// Ends the process by `signal` with its default action, once the terminal has been restored.
[[noreturn]] void EndBySignal(int signal);

// A descriptor that becomes readable when a signal wants the host's attention.
int SignalWakeDescriptor();
void DrainSignalWake();

struct SignalEvents {
    bool Resized = false;    // SIGWINCH: the terminal has a new size
    bool Continued = false;  // SIGCONT: the terminal must be set up again
    int EndSignal = 0;       // SIGINT, SIGTERM, SIGHUP or SIGQUIT asked the program to end (stays pending once asked)
};
bool SignalEventsPending();
SignalEvents TakeSignalEvents();
