#pragma once
// When the page tells a screen reader what the screen shows, and in which words. The page looks at the
// screen a few times a second; what it hears depends on how the program goes on:
// - a key that changes the program's settings (Tab, 1 to 5, s, m): what it changed, at once;
// - waiting for a key with one game per key (WAIT): that game's line, or one text for the games since
//   the last one heard: a screen reader stops speaking at every key, so a key pressed before a game's
//   text could have been spoken to its end takes that game into the next text;
// - waiting after games that ran on their own (a pause): the header's figures and the panel's view;
// - running on its own: a short summary now and then (SummaryPace), only the newest, and only while
//   the pupil listens at the screen;
// - any other screen (the title, the requirement message, the farewell): its words, once;
// - the screen a program left when it ended (Ctrl-Break): its figures, once.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "frontend/web/ScreenSpeech.h"
#include "platform/Host.h"

enum class ProgramState { Running, WaitingForKey, Ended };

// The program's settings as its screen and its keys follow them.
struct ProgramModes {
    bool WaitOn = false;
    bool ScopeOn = false;
    bool SmoothOn = false;
    bool PageOn = false;
    int StatMode = 0;
    bool PagePause = false;  // waiting at the pause after every 17th game
    bool operator==(const ProgramModes&) const = default;
};

// The trace's course as it stands on the screen, in its dot rows (0.10 DM each, -39 to 39): the leftmost
// column, the lowest and highest dot and the newest at the right.
struct TraceCourse {
    int First = 0;
    int Lowest = 0;
    int Highest = 0;
    int Last = 0;
};
TraceCourse CourseOf(const std::array<std::int8_t, 249>& history);
// "Die Kurve des mittleren Gewinns beginnt links bei 0,00 DM, ..."
std::string CourseSpoken(const TraceCourse& course);

// How often the games running on their own are summed up.
enum class SummaryPace { Normal, Often, Rarely, PausesOnly };
Nanos SummaryInterval(SummaryPace pace);

// What the program's screen is now, for the screen's description: its keys in this mode.
std::string DescribeScreen(ScreenKind kind, const ProgramModes& modes, ProgramState state);

// The whole screen now, asked for by the pupil: the mode, the figures, the panel, the trace's course.
std::string ReadOut(const ScreenSpeech& screen, const ProgramModes& modes, ProgramState state, const TraceCourse& course);

class Narrator {
public:
    explicit Narrator(SummaryPace pace = SummaryPace::Normal) : Pace(pace) {}

    // What to say about `screen` now, or "" for nothing new. `listening`: the focus is on the screen.
    std::string Look(const ScreenSpeech& screen, const ProgramModes& modes, ProgramState state, bool listening,
                     const TraceCourse& course, Nanos now);
    // A key pressed on the screen (the program's or the page's): the screen reader stops speaking.
    void KeyPressed(Nanos now);
    // Until when the last text of one game per key is being spoken, at the earliest; a key before then cuts it off.
    Nanos SpeakingUntil() const { return SpokenUntil; }
    // A text said by the page outside the looks (a read-out): the next summary waits for it too.
    void SaidElsewhere(const std::string& text, Nanos now);

    // How long a screen reader at its usual pace (espeak-ng's 170 words a minute) takes to speak a text
    // of the page, with the echo of the key before it; rather too long than too short, since a game
    // taken for heard that was cut off is lost, and one taken for cut that was heard is only said again.
    static Nanos SpeakingTime(const std::string& text);

private:
    std::string Said(std::string text, Nanos now);
    std::string Changes(const ScreenSpeech& screen, const ProgramModes& modes);
    std::string GamesSince(const ScreenSpeech& screen, std::int64_t from, std::int64_t game) const;

    SummaryPace Pace;
    std::string LastText;                    // the words of the last other screen spoken
    bool MainSeen = false;                   // a look has seen the main screen
    std::optional<ProgramModes> LastModes;   // the settings at the last look
    std::int64_t DescribedWait = 0;          // the game shown at the last wait described (0: none yet)
    std::int64_t LastTextFrom = 0;           // the first game of the last text of one game per key
    std::optional<std::int64_t> Unheard;     // the first game of one per key whose text a key cut off
    bool RanFree = false;                    // games have run on their own since that wait
    bool Paused = false;                     // that wait was a pause (the games had run on their own)
    std::optional<std::int64_t> Summarised;  // the game of the last summary
    Nanos LastSaidAt = 0;
    Nanos SpokenUntil = 0;                   // when the last text of one game per key has been spoken at the earliest
};
