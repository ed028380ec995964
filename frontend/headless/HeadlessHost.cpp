// The headless host and its front end.

#include "frontend/headless/HeadlessHost.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "frontend/Launch.h"
#include "frontend/render/Screenshot.h"
#include "lesson/run/OutputTarget.h"
#include "platform/Machine.h"

namespace {

// SIGINT, SIGTERM, SIGHUP or SIGQUIT asking a recorded run to end, 0 for none. A run that records the
// lesson's files ends the program at the next chance instead of dying, so that the table and the report
// are complete.
volatile std::sig_atomic_t EndRequested = 0;

void OnEndRequest(int signal) { EndRequested = signal; }

void CatchEndRequests() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;  // nohup
        struct sigaction action {};
        action.sa_handler = OnEndRequest;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace

void HeadlessHost::ScriptEnded() {
    std::fputs("key script ended\n", stderr);
    throw ProgramExit{3};
}

bool HeadlessHost::CoinTossedSinceLastKey(const Machine& machine) const {
    const RandomGenerator& now = machine.Rng;
    return !std::equal(std::begin(now.State), std::end(now.State), std::begin(CoinAtLastKey.State)) ||
           now.ReservoirBits != CoinAtLastKey.ReservoirBits;
}

bool HeadlessHost::KeysRemain() const {
    for (std::size_t i = NextToken; i < Script.Tokens.size(); ++i) {
        const ScriptToken::Kind kind = Script.Tokens[i].What;
        if (kind == ScriptToken::Kind::Key || kind == ScriptToken::Kind::CtrlBreak) return true;
    }
    return false;
}

void HeadlessHost::Sleep(Nanos until) {
    if (until == NeverDue) ScriptEnded();  // a key wait that the script will never end
    if (until > Clock) Clock = until;
}

Nanos HeadlessHost::NextDue() {
    if (EndRequested != 0) return Clock;
    return NextToken < Script.Tokens.size() ? Script.Tokens[NextToken].DueAt : NeverDue;
}

void HeadlessHost::Service(Machine& machine) {
    if (EndRequested != 0) throw ProgramExit{128 + EndRequested};
    while (NextToken < Script.Tokens.size() && Script.Tokens[NextToken].DueAt <= Clock) {
        RunToken(machine, Script.Tokens[NextToken++]);
    }
}

void HeadlessHost::EmptyKeyCheck(Machine& machine, bool idle) {
    // Every key given so far has been taken: from here on, a coin tossed is the games going on by
    // themselves, not a key read still to take its effect (Esc read at the page pause ends the games
    // only once the pass is over).
    if (KeysGiven) {
        KeysGiven = false;
        CoinAtLastKey = machine.Rng;
    }
    // A program that polls for a key with nothing else in between is waiting for one; and once the
    // script is spent (its last pause over, every key of it read) no key will come: a run that goes on
    // by itself would never end, and would fill its table without end.
    const bool spent = Clock >= Script.EndsAt && NextToken == Script.Tokens.size() && CoinTossedSinceLastKey(machine);
    if ((idle || spent) && !KeysRemain() && machine.Keys.Empty() && !machine.Keys.BreakPending) ScriptEnded();
    machine.WaitUntil(Clock + 1'000'000);
}

namespace {
bool WriteFile(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
    return WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(bytes), size));
}
}  // namespace

void HeadlessHost::RunToken(Machine& machine, const ScriptToken& token) {
    bool written = true;
    switch (token.What) {
        case ScriptToken::Kind::Key:
            machine.Keys.Push(token.Key);
            KeysGiven = true;
            break;
        case ScriptToken::Kind::CtrlBreak:
            machine.Keys.PressBreak();
            KeysGiven = true;
            break;
        case ScriptToken::Kind::DumpText: {
            // The page as the display shows it: character and attribute of each cell, row-major.
            std::array<std::uint8_t, 4000> page{};
            for (int cell = 0; cell < 2000; ++cell) {
                page[static_cast<std::size_t>(cell) * 2] = machine.Vga.CellCharacter(cell);
                page[static_cast<std::size_t>(cell) * 2 + 1] = machine.Vga.CellAttribute(cell);
            }
            written = WriteFile(token.Path, page.data(), page.size());
            break;
        }
        case ScriptToken::Kind::DumpFont:
            written = WriteFile(token.Path, machine.Vga.Planes[2].data(), machine.Vga.Planes[2].size());
            break;
        case ScriptToken::Kind::Screenshot: written = WriteScreenshot(machine.Vga, Clock, token.Path); break;
    }
    if (!written) {
        std::fprintf(stderr, "wolkenhainer: cannot write %s\n", token.Path.c_str());
        throw ProgramExit{2};
    }
}

int RunHeadless(const LaunchOptions& options) {
    KeyScript script = ParseKeyScript(options.KeyScript);
    if (!script.Error.empty()) {
        std::fprintf(stderr, "wolkenhainer: %s\n", script.Error.c_str());
        return 2;
    }
    if (!options.CsvPath.empty() || !options.ReportPath.empty()) CatchEndRequests();
    HeadlessHost host(std::move(script));
    Machine machine(host, options.Kind);
    const int code = RunRecordedProgramOn(machine, host, options);
    // The rows are what a headless run is for: when they cannot be written (standard output closed,
    // a full disk) the run says so and fails.
    const std::string rows = ScreenRowsAsText(machine.Vga);
    if (std::fwrite(rows.data(), 1, rows.size(), stdout) != rows.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "wolkenhainer: cannot write the screen to standard output: %s\n", std::strerror(errno));
        return 2;
    }
    if (EndRequested != 0) {
        const int signal = EndRequested;
        std::signal(signal, SIG_DFL);
        std::raise(signal);  // ends the process as the signal does
    }
    return code;
}
