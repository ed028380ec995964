#pragma once
// A host that hands what the program tells about its games to the run's record, when there is one.
// Every front end's host is one.

#include <cstdio>
#include <string>

#include "lesson/run/RunRecord.h"
#include "platform/Host.h"

class RecordingHost : public Host {
public:
    void GamesCounted(const CountedGames& games) override {
        if (Record == nullptr) return;
        Record->Count(games);
        TellTableProblem();
    }
    std::uint32_t SilentGamesBeforeStop() override {
        return Record != nullptr ? Record->SilentGamesBeforeStop() : NoSilentStop;
    }
    void Waiting() override {
        if (Record == nullptr) return;
        Record->Flush();
        TellTableProblem();
    }

    // The table takes no more rows: said at once where the user looks (the run goes on), and again
    // after the run. The host that shows nothing says it on standard error now.
    virtual void ShowRecordProblem(const std::string& message) {
        SayOnStandardError(message);
        ToldOnStandardError = message;
    }
    // A problem of the record's files, on standard error after the run, where a terminal shows it once
    // its own screen has gone: a host that holds the terminal keeps it until then.
    virtual void SayAfterTheRun(const std::string& message) {
        if (message != ToldOnStandardError) SayOnStandardError(message);
    }
    static void SayOnStandardError(const std::string& message) {
        std::fprintf(stderr, "wolkenhainer: %s\n", message.c_str());
    }

    RunRecord* Record = nullptr;  // set while a recorded run runs

private:
    void TellTableProblem() {
        if (Record->TableProblemToTell()) ShowRecordProblem(Record->TableProblem());
    }

    std::string ToldOnStandardError;
};
