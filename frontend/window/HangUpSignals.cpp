#include "frontend/window/HangUpSignals.h"

#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t Received = 0;

void OnHangUpOrQuit(int signal) {
    if (Received == 0) Received = signal;
    kill(getpid(), SIGTERM);
}

}  // namespace

void CatchHangUpAndQuit() {
    for (const int signal : {SIGHUP, SIGQUIT}) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = OnHangUpOrQuit;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}

int HangUpOrQuit() { return Received; }
