/*
 * Records one run for the lesson and turns the record into files or page text.
 * RunRecordedProgramOn writes the worksheet, then hangs a RunRecord on the host for as long as the
 * program runs. Count tallies the games and appends table rows for the shown ones; Finish closes
 * the table before it builds the report, because the report states how many rows the file took.
 * Report and worksheet share RepeatQuery, which turns words, seed and machine into the address
 * that starts the same run again.
 */
#include "lesson/run/RunRecord.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "frontend/HostOptions.h"
#include "lesson/run/OutputFiles.h"
#include "lesson/run/OutputTarget.h"
#include "frontend/shared/RecordingHost.h"
#include "lesson/run/ResultCode.h"
#include "lesson/run/Worksheet.h"
#include "platform/counting/CountingPool.h"
#include "game/State.h"
#include "platform/Machine.h"

std::string ReportDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 64> text{};
    std::strftime(text.data(), text.size(), "%d.%m.%Y, %H:%M Uhr", &local);
    return text.data();
}

namespace {

// Percent-encoding of an address's value, a blank as "+", as the page reads it.
std::string AddressValue(std::string_view text) {
    static constexpr std::string_view Hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Plain char may be signed, and a negative value shifted would index outside Hex. As
        // unsigned bytes the two UTF-8 bytes of ü, C3 and BC, become %C3%BC.
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            // A plus in the text lands here and becomes %2B, which keeps it apart from the plus
            // written for a blank.
            out += '%';
            out += Hex[byte >> 4];
            out += Hex[byte & 15];
        }
    }
    return out;
}

std::string JoinedWords(const LaunchOptions& options) {
    std::string words;
    for (const std::string& word : options.ProgramWords) {
        if (!words.empty()) words += ' ';
        words += word;
    }
    return words;
}

// Why the table stops where it does, as the report's sentence goes on: "danach ...".
std::string CutReasonOf(int error) {
    // A used-up quota counts as a full disk. Each answer begins with its verb, since CutTable puts
    // it straight after "danach" or "schon vor dem ersten".
    if (error == ENOSPC || error == EDQUOT) return "war der Datenträger voll";
    if (error == EFBIG) return "war die Datei so groß, wie der Datenträger sie zulässt";
    return std::string("konnte die Datei nicht weiter geschrieben werden (") + std::strerror(error) + ")";
}

}  // namespace

// The native run passes a limit of 0, as its rows go straight to the file; the page passes
// PageTableLimit, because Table() builds its rows from the recorder later.
RunRecord::RunRecord(const LaunchOptions& options, std::size_t headsLimit) : Options(options), Games(headsLimit) {}

RunRecord::RunRecord(const LaunchOptions& options) : RunRecord(options, 0) {}

std::unique_ptr<RunRecord> RunRecord::ForPage(const LaunchOptions& options) {
    // The constructor with a limit is private, so std::make_unique could not reach it.
    std::unique_ptr<RunRecord> record(new RunRecord(options, PageTableLimit));
    record->ForThePage = true;
    return record;
}

RunRecord::~RunRecord() = default;

std::optional<std::string> RunRecord::Open() {
    // Without a table path this succeeds and Csv stays closed, which makes Count skip the rows.
    if (Options.CsvPath.empty()) return std::nullopt;
    if (!Csv.Open(Options.CsvPath, CsvHead())) return CannotWrite("table", Options.CsvPath);
    return std::nullopt;
}

void RunRecord::Count(const CountedGames& games) {
    // The tally comes first and does not depend on the table: when the file has stopped, IsOpen()
    // is false and rows end, but the report still covers the whole run.
    Games.Count(games);
    if (!Csv.IsOpen() || games.Silent) return;
    AppendCsvRow(Csv.Rows(), games.GamesPlayed, games.LastHeads, games.NetTotal);
    // Must follow the append, as it counts the row and may flush at once; the row count and the
    // text of a piece have to match.
    Csv.RowAdded();
}

std::uint32_t RunRecord::SilentGamesBeforeStop() const {
    return ForThePage || !Options.ReportPath.empty() ? Games.SilentGamesBeforeStop() : NoSilentStop;
}

void RunRecord::Flush() { Csv.Flush(); }

bool RunRecord::TableProblemToTell() {
    if (Csv.Stopped() == 0 || ProblemTold) return false;
    ProblemTold = true;
    return true;
}

std::string RunRecord::TableProblem() const {
    // CannotWrite gets no error argument, so the stored one goes back into errno, which later
    // calls may have overwritten.
    errno = Csv.Stopped();
    return CannotWrite("table", Options.CsvPath) + " (it holds the first " + std::to_string(Csv.RowsWritten()) +
           " games shown, whole rows)";
}

std::vector<std::string> RunRecord::Finish(const Machine& machine) {
    std::vector<std::string> problems;
    // Closing flushes the last rows and can itself fail. Stopped() and RowsWritten() are final
    // only after it, and both the message and TableOf in the report rely on them.
    Csv.Close();
    if (Csv.Stopped() != 0) problems.push_back(TableProblem());
    if (!Options.ReportPath.empty() && !WriteWholeFile(Options.ReportPath, Report(machine, NativePage)))
        problems.push_back(CannotWrite("report", Options.ReportPath));
    return problems;
}

std::string RunRecord::Report(const Machine& machine, std::string_view page) const {
    RunFacts facts = FactsOf(Options, machine, page);
    facts.Table = TableOf();
    if (const std::optional<ResultCode> code = ResultCodeOf(Games, machine.SeedUsed)) facts.Code = ResultCodeText(*code);
    return ReportHtml(Games, facts);
}

TableFacts RunRecord::TableOf() const {
    TableFacts table;
    if (ForThePage) {
        table.Where = TableFacts::Kind::Page;
        table.Rows = static_cast<std::uint32_t>(Games.KeptHeads().size());
    } else if (!Options.CsvPath.empty()) {
        table.Where = TableFacts::Kind::File;
        table.Rows = Games.ShownGames();
        // A file that took every row holds as many as were shown; one that stopped early counts
        // its own whole rows and gives the reason.
        if (Csv.Stopped() != 0) {
            table.Rows = Csv.RowsWritten();
            table.CutReason = CutReasonOf(Csv.Stopped());
        }
    }
    return table;
}

// Returns 2 when the worksheet or the table cannot be started, in which case the program does not
// run, and also when Finish reports a problem, whatever the program returned. Otherwise the
// program's own code is passed on.
int RunRecordedProgramOn(Machine& machine, RecordingHost& host, const LaunchOptions& options) {
    // The worksheet depends on the words and the seed alone: it is there before the class starts.
    if (!options.WorksheetPath.empty() && !WriteWholeFile(options.WorksheetPath, WorksheetOf(options, NativePage))) {
        host.SayAfterTheRun(CannotWrite("worksheet", options.WorksheetPath));
        return 2;
    }
    if (options.CsvPath.empty() && options.ReportPath.empty()) return RunProgramOn(machine, options);
    RunRecord record(options);
    if (const std::optional<std::string> problem = record.Open()) {
        host.SayAfterTheRun(*problem);
        return 2;
    }
    host.Record = &record;
    const int code = RunProgramOn(machine, options);
    // The record is a local object, so the host must let go of it before this function returns.
    host.Record = nullptr;
    const std::vector<std::string> problems = record.Finish(machine);
    for (const std::string& problem : problems) host.SayAfterTheRun(problem);
    return problems.empty() ? code : 2;
}

RunFacts FactsOf(const LaunchOptions& options, const Machine& machine, std::string_view page) {
    RunFacts facts;
    facts.Date = ReportDate();
    facts.Words = JoinedWords(options);
    facts.MachineName = std::string(MachineName(options.Kind));
    facts.Stake = Settings.Stake;
    facts.Seed = machine.SeedUsed;
    facts.SeedFromClock = !options.Seed.has_value();
    // The link takes the seed the machine used, not the one asked for, so a run seeded from the
    // clock can be repeated too.
    const std::string query = RepeatQuery(options, machine.SeedUsed);
    facts.Link = query.empty() ? std::string(page) : std::string(page) + "?" + query;
    return facts;
}

std::string RepeatQuery(const LaunchOptions& options, std::optional<std::uint32_t> seed) {
    std::string query;
    auto add = [&query](std::string_view name, const std::string& value) {
        if (!query.empty()) query += '&';
        query += std::string(name) + "=" + value;
    };
    const std::string words = JoinedWords(options);
    if (!words.empty()) add("words", AddressValue(words));
    if (seed) add("seed", std::to_string(*seed));
    const std::string_view machineName = MachineName(options.Kind);
    // The default machine is left out to keep the link short: the words "A B" with seed 7 give
    // words=A+B&seed=7.
    if (machineName != MachineName(MachineKind{})) add("machine", std::string(machineName));
    return query;
}

std::string WorksheetOf(const LaunchOptions& options, std::string_view page) {
    // No run has happened yet, so only a seed given in the options enters the link; without one
    // each start draws its own.
    const std::string query = RepeatQuery(options, options.Seed);
    CountingPool pool;
    const WorksheetFigures figures = WorksheetFiguresOf(options.ProgramWords, options.Seed, pool, CountingThreads(options.ThreadCap));
    return WorksheetHtml(figures, {JoinedWords(options), query.empty() ? std::string(page) : std::string(page) + "?" + query});
}
