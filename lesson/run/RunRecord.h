#pragma once
// The record of one run for the lesson: its games (GameRecorder), the table written while the games are
// played (--csv=FILE, buffered, handed over at every pause and at the end) and the report written at the
// end (--report=FILE); in the page, the table and the report made on request.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/Launch.h"
#include "lesson/run/CsvTable.h"
#include "lesson/run/GameRecorder.h"
#include "lesson/run/Report.h"
#include "lesson/run/TableFile.h"

class RecordingHost;

// The page a link of the native program's files names: the single file as `make web` builds it.
inline constexpr std::string_view NativePage = "wolkenhainer.html";

class RunRecord {
public:
    // The page keeps the heads of as many games shown for its table as a sheet shows, a byte each.
    static constexpr std::size_t PageTableLimit = SheetGameRows;

    // For a native run: writes the table into options.CsvPath as the games are played and the report
    // into options.ReportPath at the end, each when given. Open() first.
    explicit RunRecord(const LaunchOptions& options);
    // For the page: keeps the games for the table and the report on request.
    static std::unique_ptr<RunRecord> ForPage(const LaunchOptions& options);
    ~RunRecord();
    RunRecord(const RunRecord&) = delete;
    RunRecord& operator=(const RunRecord&) = delete;

    // Opens the table's file and writes its header; a message when it cannot be written.
    std::optional<std::string> Open();
    void Count(const CountedGames& games);
    // Silent games stop at the curve's points only where a report can be asked for.
    std::uint32_t SilentGamesBeforeStop() const;
    // Hands the rows written so far to the file.
    void Flush();
    // Flushes and closes the table and writes the report; a message for each that could not be written.
    std::vector<std::string> Finish(const Machine& machine);
    // Once, after the table has stopped: true, so that the host says so at once.
    bool TableProblemToTell();
    // Why the table stopped, and how many games it holds.
    std::string TableProblem() const;

    std::string Table() const { return CsvTableOf(Games); }
    // Its link the page `page` with the address part that repeats the run.
    std::string Report(const Machine& machine, std::string_view page) const;
    const GameRecorder& Recorder() const { return Games; }

private:
    RunRecord(const LaunchOptions& options, std::size_t headsLimit);
    // What the report says of the table.
    TableFacts TableOf() const;

    LaunchOptions Options;
    bool ForThePage = false;
    GameRecorder Games;
    TableFile Csv;
    bool ProblemTold = false;
};

// Runs the program as RunProgramOn does, with the run recorded as the options ask (nothing when they
// ask for no file); a file that cannot be written is said at once where the host shows it, and after
// the run on standard error, and the exit code is 2 then.
int RunRecordedProgramOn(Machine& machine, RecordingHost& host, const LaunchOptions& options);

// Now, as a report gives its date ("25.12.2026, 14:05 Uhr").
std::string ReportDate();
// The facts of the run as the report gives them, its link the page `page` with the run's address part.
RunFacts FactsOf(const LaunchOptions& options, const Machine& machine, std::string_view page);
// The page's address part after "?" that repeats the run: words, seed and machine.
std::string RepeatQuery(const LaunchOptions& options, std::optional<std::uint32_t> seed);
// The worksheet for the options' words and seed, its link the page `page` with the address part that
// starts that run ("wolkenhainer.html" natively; the page gives its own address).
std::string WorksheetOf(const LaunchOptions& options, std::string_view page);
