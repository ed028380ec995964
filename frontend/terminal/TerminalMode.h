#pragma once
// The terminal's state while the front end runs (raw input, alternate screen, hidden cursor, no line
// wrap) and its restoration on every way out: the normal end, exit(), and the signals that end or stop
// the process. An ending signal restores the terminal and is then raised again, so that it ends the
// process as it would have.

// Saves the terminal's settings and switches to the front end's state. False when standard input is
// no terminal whose settings can be read and changed.
bool EnterTerminalMode();
// Puts back what EnterTerminalMode found. Safe to call more than once and from a signal handler.
void LeaveTerminalMode();
// Switches to the front end's state again after the process was stopped and continued.
void ReenterTerminalMode();
// The terminal has gone away: restores what can be restored and ends the process as a hang-up does.
[[noreturn]] void EndAfterHangUp();

// A descriptor that becomes readable when a signal wants the host's attention.
int SignalWakeDescriptor();
void DrainSignalWake();

struct SignalEvents {
    bool Resized = false;    // SIGWINCH: the terminal has a new size
    bool Continued = false;  // SIGCONT: the terminal must be set up again
};
bool SignalEventsPending();
SignalEvents TakeSignalEvents();
