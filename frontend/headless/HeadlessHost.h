#pragma once
// The headless host: a virtual clock that moves only when the program waits, keys and dumps from a
// script, no display. Runs are repeatable byte for byte for the same seed, script and words.

#include <cstddef>
#include <string>

#include "frontend/headless/KeyScript.h"
#include "frontend/shared/RecordingHost.h"
#include "platform/Random.h"

class HeadlessHost : public RecordingHost {
public:
    explicit HeadlessHost(KeyScript script) : Script(std::move(script)) {}

    Nanos Now() override { return Clock; }
    void Sleep(Nanos until) override;
    Nanos NextDue() override;
    void Service(Machine& machine) override;
    void EmptyKeyCheck(Machine& machine, bool idle) override;
    // Its clock moves only in waits, where the host is served when due anyway.
    Nanos KeyCheckGrace() const override { return 0; }

    Nanos Clock = 0;

private:
    void RunToken(Machine& machine, const ScriptToken& token);
    [[noreturn]] static void ScriptEnded();
    bool KeysRemain() const;
    bool CoinTossedSinceLastKey(const Machine& machine) const;

    KeyScript Script;
    std::size_t NextToken = 0;
    bool KeysGiven = false;         // a key of the script has entered the keyboard since the last key check
    RandomGenerator CoinAtLastKey;  // the coin's generator when every key given had been taken
};
