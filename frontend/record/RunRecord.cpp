#include "frontend/record/RunRecord.h"

#include <array>
#include <ctime>

#include "frontend/HostOptions.h"
#include "frontend/record/OutputFiles.h"
#include "frontend/record/RecordingHost.h"
#include "game/State.h"
#include "platform/Machine.h"

namespace {

// Rows are handed to the file in pieces of about this size between pauses.
constexpr std::size_t PendingLimit = 1 << 16;

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 64> text{};
    std::strftime(text.data(), text.size(), "%d.%m.%Y, %H:%M Uhr", &local);
    return text.data();
}

// Percent-encoding of an address's value, a blank as "+", as the page reads it.
std::string AddressValue(std::string_view text) {
    static constexpr std::string_view Hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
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

}  // namespace

RunRecord::RunRecord(const LaunchOptions& options, std::size_t headsLimit) : Options(options), Games(headsLimit) {}

RunRecord::RunRecord(const LaunchOptions& options) : RunRecord(options, 0) {}

std::unique_ptr<RunRecord> RunRecord::ForPage(const LaunchOptions& options) {
    std::unique_ptr<RunRecord> record(new RunRecord(options, PageTableLimit));
    record->ForThePage = true;
    return record;
}

RunRecord::~RunRecord() {
    if (CsvFile != nullptr) std::fclose(CsvFile);
}

std::optional<std::string> RunRecord::Open() {
    if (Options.CsvPath.empty()) return std::nullopt;
    CsvFile = std::fopen(Options.CsvPath.c_str(), "wb");
    if (CsvFile == nullptr) return CannotWrite("table", Options.CsvPath);
    Pending = CsvHead();
    Flush();
    if (WriteFailed) return CannotWrite("table", Options.CsvPath);
    return std::nullopt;
}

void RunRecord::Count(const CountedGames& games) {
    Games.Count(games);
    if (CsvFile == nullptr || games.Silent) return;
    AppendCsvRow(Pending, games.GamesPlayed, games.LastHeads, games.NetTotal);
    if (Pending.size() >= PendingLimit) Flush();
}

std::uint32_t RunRecord::SilentGamesBeforeStop() const {
    return ForThePage || !Options.ReportPath.empty() ? Games.SilentGamesBeforeStop() : NoSilentStop;
}

void RunRecord::Flush() {
    if (CsvFile == nullptr || Pending.empty()) return;
    if (std::fwrite(Pending.data(), 1, Pending.size(), CsvFile) != Pending.size() || std::fflush(CsvFile) != 0)
        WriteFailed = true;
    Pending.clear();
}

std::optional<std::string> RunRecord::Finish(const Machine& machine) {
    std::optional<std::string> problem;
    if (CsvFile != nullptr) {
        Flush();
        if (std::fclose(CsvFile) != 0) WriteFailed = true;
        CsvFile = nullptr;
        if (WriteFailed) problem = CannotWrite("table", Options.CsvPath);
    }
    if (!Options.ReportPath.empty() && !ReplaceWhole(Options.ReportPath, Report(machine)) && !problem)
        problem = CannotWrite("report", Options.ReportPath);
    return problem;
}

std::string RunRecord::Report(const Machine& machine) const {
    RunFacts facts = FactsOf(Options, machine);
    facts.Table = TableOf();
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
    }
    return table;
}

int RunRecordedProgramOn(Machine& machine, RecordingHost& host, const LaunchOptions& options) {
    if (options.CsvPath.empty() && options.ReportPath.empty()) return RunProgramOn(machine, options);
    RunRecord record(options);
    if (const std::optional<std::string> problem = record.Open()) {
        std::fprintf(stderr, "wolkenhainer: %s\n", problem->c_str());
        return 2;
    }
    host.Record = &record;
    const int code = RunProgramOn(machine, options);
    host.Record = nullptr;
    if (const std::optional<std::string> problem = record.Finish(machine)) {
        std::fprintf(stderr, "wolkenhainer: %s\n", problem->c_str());
        return 2;
    }
    return code;
}

RunFacts FactsOf(const LaunchOptions& options, const Machine& machine) {
    RunFacts facts;
    facts.Date = Today();
    facts.Words = JoinedWords(options);
    facts.MachineName = std::string(MachineName(options.Kind));
    facts.Stake = Settings.Stake;
    facts.Seed = machine.SeedUsed;
    facts.SeedFromClock = !options.Seed.has_value();
    facts.Link = "wolkenhainer.html?" + RepeatQuery(options, machine.SeedUsed);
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
    if (machineName != MachineName(MachineKind{})) add("machine", std::string(machineName));
    return query;
}
