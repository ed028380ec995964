#pragma once
// Hosts for benchmarks: virtual time, no display.

#include "frontend/shared/RecordingHost.h"
#include "game/Program.h"
#include "game/State.h"
#include "platform/Machine.h"

// Both are recording hosts, as every front end's host is: without a record they pass on nothing.

// No keys; a key check that finds nothing lets 1 ms pass.
class BenchHost : public RecordingHost {
public:
    Nanos Clock = 0;
    Nanos Now() override { return Clock; }
    void Sleep(Nanos until) override {
        if (until != NeverDue && until > Clock) Clock = until;
    }
    Nanos NextDue() override { return NeverDue; }
    void Service(Machine&) override {}
    void EmptyKeyCheck(Machine&, bool) override { Clock += 1'000'000; }
};

// Time as the headless host keeps it (a key check that finds nothing lets 1 ms pass, a wait jumps to
// its end), and an Esc typed when the clock reaches EscAt, which ends the game loop.
class LoopHost : public RecordingHost {
public:
    Nanos Clock = 0;
    Nanos EscAt = NeverDue;

    Nanos Now() override { return Clock; }
    void Sleep(Nanos until) override {
        if (until == NeverDue) until = EscAt;  // a key wait ends with the Esc
        if (until > Clock) Clock = until;
    }
    Nanos NextDue() override { return EscAt; }
    void Service(Machine& machine) override {
        if (Clock < EscAt) return;
        machine.Keys.PushCharacter(27);
        EscAt = NeverDue;
    }
    void EmptyKeyCheck(Machine& machine, bool) override { machine.WaitUntil(Clock + 1'000'000); }

    // Runs the game loop until `span` of virtual time has passed and Esc has ended it; returns the
    // games it played.
    std::int32_t PlayFor(Machine& machine, Nanos span) {
        EscAt = Clock + span;
        machine.ServiceHost();  // the machine notes when the Esc is due
        const std::int32_t before = Tally.GamesPlayed;
        GameLoop();
        LastKey = 0;
        return Tally.GamesPlayed - before;
    }
};
