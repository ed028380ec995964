#pragma once
// A host for benchmarks: virtual time, no display, no keys.

#include "platform/Host.h"
#include "platform/Machine.h"

class BenchHost : public Host {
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
