#pragma once
// The terminal front end run in a pseudo-terminal of 80 x 25, its output read into libvterm's model of
// a terminal as it arrives, each change of the screen's characters noted with the moment it came.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "bench/live/Process.h"

struct VTerm;
struct VTermScreen;

struct ScreenChange {
    SteadyTime At;
    std::uint64_t Hash = 0;  // of all characters on the screen
};

class PtyRun {
public:
    // Starts `binary --terminal --seed=1 words...`; Started() tells whether that worked.
    PtyRun(const std::string& binary, const std::vector<std::string>& words);
    ~PtyRun();
    PtyRun(const PtyRun&) = delete;
    PtyRun& operator=(const PtyRun&) = delete;

    bool Started() const { return Pid > 0; }
    pid_t ProcessId() const { return Pid; }
    SteadyTime StartedAt() const { return Start; }

    // Types bytes as keys; returns the moment they were written.
    SteadyTime Type(const std::string& bytes);
    // Reads output until `until`.
    void PumpUntil(SteadyTime until);
    void PumpFor(std::chrono::milliseconds span) { PumpUntil(SteadyNow() + span); }
    // Reads output until the screen has not changed for `quiet` (counted from the call at the earliest),
    // at most until `limit` has passed.
    void PumpUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);
    // Reads output until the screen changes after `after`; the moment of that change, none within `limit`.
    std::optional<SteadyTime> PumpUntilChangeAfter(SteadyTime after, std::chrono::milliseconds limit);

    const std::vector<ScreenChange>& Changes() const { return ChangeLog; }
    std::uint64_t ScreenHash() const;
    // Row 0 to 24 as UTF-8 text.
    std::string Row(int row) const;
    // The game number of the header, when the main screen shows one.
    std::optional<long> ShownGame() const;

    // Called after every change of the screen, with its moment.
    std::function<void(SteadyTime)> OnChange;

    // SIGTERM, as a person closing the terminal would; waits for the end.
    void Stop();

private:
    void ReadAvailable(int timeoutMillis);

    pid_t Pid = -1;
    int Master = -1;
    bool Reaped = false;
    SteadyTime Start;
    VTerm* Terminal = nullptr;
    VTermScreen* Screen = nullptr;
    std::uint64_t LastHash = 0;
    std::vector<ScreenChange> ChangeLog;
};
