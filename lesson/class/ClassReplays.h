#pragma once
// The replays of a class's codes, kept from one pooling to the next: the page pools its class again at
// every code its camera reads, and then plays only the new run; a replay stopped half way goes on where it
// stopped. What a pooling did not ask for is forgotten at the next.

#include <memory>
#include <vector>

#include "lesson/run/Replay.h"
#include "lesson/run/ResultCode.h"

class ClassReplays {
public:
    // The replay of this code, kept or new; it stays where it is until forgotten.
    RunReplay& Of(const ResultCode& code);
    // Forgets every replay not asked for since the last time.
    void ForgetUnasked();

private:
    struct Kept {
        ResultCode Code;
        std::unique_ptr<RunReplay> Replay;
        bool Asked = true;
    };
    std::vector<Kept> Replays;
};
