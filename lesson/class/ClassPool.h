#pragma once
// A class's runs gathered for pooling: Ergebniscodes, one a line with an optional label before a colon
// ("Anna: 6H3K-..."), lines beginning with "#" comments, and the program's own tables (--csv=, Tabelle
// (CSV)), each one run. Every entry is checked; one that cannot be pooled is kept as a problem, named by
// its line and label or its file, in the order the entries came. The class's stake is the one most runs
// share (of as many, the first's): runs of another stake have another expectation and are never pooled
// with it. A run counts once: a code of a seed already pooled, and a table whose games are those of a run
// already pooled or their beginning or they its (a table carries no seed: alike game for game is the same
// run, saved at one moment or at two), are left out.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/class/ClassReplays.h"
#include "lesson/run/Replay.h"
#include "lesson/run/ResultCode.h"

struct ClassRun {
    std::string Label;
    std::optional<ResultCode> Code;  // none for a run taken from a table, which no seed proves
    ReplayedRun Run;
};

// A run's net total in Pfennig from its counts, beyond the 32 bits in which the program counts it (which a
// stake of 0 leaves after some four million games).
std::int64_t TrueNetTotal(const ClassRun& run);

class ClassPool {
public:
    // Every run replayed as it is added, or only by Replay, a slice at a time: a page plays billions of
    // games between its other work. Until they are whole, the class's report and table wait (its runs are
    // not all there); what cannot be pooled is known at once.
    enum class Replaying { AtOnce, InSlices };
    // Replays on up to `threads` threads (the page has one).
    explicit ClassPool(unsigned threads = 1, Replaying replaying = Replaying::AtOnce) : Threads(threads), Mode(replaying) {}

    static constexpr std::size_t MostRuns = 200;
    static constexpr std::size_t MostLineBytes = 1u << 20;  // of codes, all lines together
    static constexpr std::size_t MostTableBytes = 64u << 20;

    void Clear();
    // The class field's text: one code a line, blank lines and comments ignored, lines numbered from 1;
    // UTF-8, or read as Windows-1252 where it is not (and a note says so). Control characters are blanks.
    void AddLines(std::string_view text);
    // One of the program's tables as one run, labelled by the file's name without ".csv".
    void AddTable(std::string_view name, std::string_view csv);

    // Plays on the replays of the runs pooled, in their order, about `games` games at most; whether all
    // are whole.
    bool Replay(std::uint64_t games);
    struct ReplayProgress {
        std::size_t RunsWhole = 0;
        std::size_t Runs = 0;
        std::uint64_t GamesPlayed = 0;
        std::uint64_t Games = 0;
    };
    // How far the replays of the codes pooled are.
    ReplayProgress Progress() const;
    // Ends the replays not yet whole: their runs leave the class, each named as a problem.
    void StopReplay();

    const std::vector<ClassRun>& Runs() const { return Pooled; }
    // One German line for every entry that cannot be pooled, in input order.
    const std::vector<std::string>& Problems() const { return Refused; }
    // One German line for what was read otherwise than given (a text in Windows-1252); it was pooled.
    const std::vector<std::string>& Notes() const { return Told; }
    // The stake of the class, none before a run is pooled.
    std::optional<std::uint16_t> Stake() const;

private:
    // An entry as it was read: a code (replayed once it is pooled) or a table's run, or why it is neither.
    struct Entry {
        std::string Where;  // "Zeile 3 (Ben)", a table's name; "" for what concerns all lines
        std::string Label;
        std::string Problem;
        std::optional<ResultCode> Code;
        std::unique_ptr<ReplayedRun> Run;
    };
    std::uint16_t StakeOf(const Entry& entry) const;
    // Which entries are pooled, and why each other one is not, from all entries so far.
    void Settle();

    unsigned Threads = 1;
    Replaying Mode = Replaying::AtOnce;
    ClassReplays Replays;
    std::vector<std::pair<std::size_t, RunReplay*>> Replayed;  // the codes pooled (in Entries) and their replays
    bool Waiting = false;  // for a replay: some code pooled is not yet in Pooled
    std::unique_ptr<CountingPool> Counting = std::make_unique<CountingPool>();
    std::vector<Entry> Entries;
    std::vector<ClassRun> Pooled;
    std::vector<std::string> Refused;
    std::vector<std::string> Told;
    std::optional<std::uint16_t> ClassStake;
    std::size_t LineBytes = 0;
};
