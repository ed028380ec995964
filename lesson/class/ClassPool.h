#pragma once
// A class's runs gathered for pooling: Ergebniscodes, one a line with an optional label before a colon
// ("Anna: 6H3K-..."), and the program's own tables (--csv=, Tabelle (CSV)), each one run. Every entry is
// checked and replayed; one that cannot be pooled is kept as a problem, named by its line or file, in
// the order the entries came. Runs of another stake than the first run's are never pooled with it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/run/Replay.h"
#include "lesson/run/ResultCode.h"

struct ClassRun {
    std::string Label;
    std::optional<ResultCode> Code;  // none for a run from a table
    ReplayedRun Run;
};

// A run's net total in Pfennig from its counts, beyond the 32 bits in which the program counts it (which a
// stake of 0 leaves after some four million games).
std::int64_t TrueNetTotal(const ClassRun& run);

class ClassPool {
public:
    // Replays on up to `threads` threads (the page has one).
    explicit ClassPool(unsigned threads = 1) : Threads(threads) {}

    static constexpr std::size_t MostRuns = 200;
    static constexpr std::size_t MostLineBytes = 1u << 20;  // of codes, all lines together
    static constexpr std::size_t MostTableBytes = 64u << 20;

    void Clear();
    // The class field's text: one code a line, blank lines ignored, lines numbered from 1.
    void AddLines(std::string_view text);
    // One of the program's tables as one run, labelled by the file's name without ".csv".
    void AddTable(std::string_view name, std::string_view csv);

    const std::vector<ClassRun>& Runs() const { return Pooled; }
    // One German line for every entry that cannot be pooled, in input order.
    const std::vector<std::string>& Problems() const { return Refused; }
    // The stake of the class: the first pooled run's.
    std::optional<std::uint16_t> Stake() const;

private:
    // Why a run of this stake (and seed, for a code) cannot be pooled; "" when only the limit's line,
    // already given, applies; none when it can.
    std::optional<std::string> Refusal(std::uint16_t stake, std::optional<std::uint32_t> seed);
    void Pool(ClassRun run);

    unsigned Threads = 1;
    std::unique_ptr<CountingPool> Counting = std::make_unique<CountingPool>();
    std::vector<ClassRun> Pooled;
    std::vector<std::string> Refused;
    std::vector<std::pair<std::uint32_t, std::string>> Seeds;  // of the pooled codes, with where they came from
    std::size_t LineBytes = 0;
    bool TooMany = false;
};
