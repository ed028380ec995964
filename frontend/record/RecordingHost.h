#pragma once
// A host that hands what the program tells about its games to the run's record, when there is one.
// Every front end's host is one.

#include "frontend/record/RunRecord.h"
#include "platform/Host.h"

class RecordingHost : public Host {
public:
    void GamesCounted(const CountedGames& games) override {
        if (Record != nullptr) Record->Count(games);
    }
    std::uint32_t SilentGamesBeforeStop() override {
        return Record != nullptr ? Record->SilentGamesBeforeStop() : NoSilentStop;
    }
    void Waiting() override {
        if (Record != nullptr) Record->Flush();
    }

    RunRecord* Record = nullptr;  // set while a recorded run runs
};
