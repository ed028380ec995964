#pragma once
// When the page tells a screen reader what the screen shows. The page looks at the screen a few times a
// second; what it hears depends on how the program goes on:
// - waiting for a key at the game right after the last wait's (one game per key): that game's line;
// - waiting after more games, which ran on their own (a pause): the header's figures and the panel's view;
// - running on its own: a short summary, at most one every SummaryInterval, only ever the newest;
// - any other screen (the title, the requirement message, the farewell): its words, once;
// - the screen a program left when it ended (Ctrl-Break): its figures, once.

#include <optional>
#include <string>

#include "frontend/web/ScreenSpeech.h"
#include "platform/Host.h"

enum class ProgramState { Running, WaitingForKey, Ended };

class Narrator {
public:
    static constexpr Nanos SummaryInterval = 4'000'000'000;

    // What to say about `screen` now, or "" for nothing new.
    std::string Look(const ScreenSpeech& screen, ProgramState state, Nanos now);

private:
    std::string Said(std::string text, Nanos now);

    std::string LastText;                       // the words of the last other screen spoken
    std::int64_t DescribedWait = 0;             // the game shown at the last wait described (0: none yet)
    bool RanFree = false;                       // games have run on their own since that wait
    std::optional<std::int64_t> Summarised;     // the game of the last summary
    Nanos LastSaidAt = 0;
};
