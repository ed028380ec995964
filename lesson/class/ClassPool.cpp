#include "lesson/class/ClassPool.h"

#include <algorithm>

#include "lesson/run/CsvTable.h"
#include "lesson/shared/GermanNumber.h"
#include "game/State.h"

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string DmText(std::uint16_t stake) { return GermanMoney(stake) + " DM"; }

// The table's fields of one line, RFC 4180 quotes taken off (the program quotes its amounts, a spreadsheet
// that saved the table again may quote others).
std::vector<std::string> CsvFields(std::string_view line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ';') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// A run read from the program's table: every row checked against the one before, the stake from the
// first. The run's record as a replay of its code would give it, or why the table cannot tell the run.
struct TableReading {
    std::optional<ReplayedRun> Run;
    std::string Problem;
};

TableReading ReadTable(std::string_view csv) {
    TableReading reading;
    if (csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3);
    const std::string head = CsvHead().substr(3, CsvHead().size() - 5);
    std::size_t at = 0;
    std::size_t lineNumber = 0;
    auto nextLine = [&](std::string_view& line) {
        if (at >= csv.size()) return false;
        std::size_t end = csv.find('\n', at);
        if (end == std::string_view::npos) end = csv.size();
        line = csv.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        at = end + 1;
        ++lineNumber;
        return true;
    };
    auto fail = [&](const std::string& why) {
        reading.Problem = "Zeile " + std::to_string(lineNumber) + " der Tabelle: " + why;
        return reading;
    };
    std::string_view line;
    if (!nextLine(line) || line != head) {
        reading.Problem = "keine Tabelle des Programms (ihre erste Zeile ist nicht „" + head + "“)";
        return reading;
    }
    ReplayedRun run;
    CountedGames tally;
    const std::vector<std::uint32_t>& grid = ClassGridGames();
    std::size_t nextGrid = 0;
    std::uint32_t games = 0;
    std::int64_t net = 0;
    std::string expected;
    while (nextLine(line)) {
        if (Trimmed(line).empty()) continue;
        const std::vector<std::string> fields = CsvFields(line);
        if (fields.size() != 7) return fail("nicht 7 Felder, sondern " + std::to_string(fields.size()));
        const std::string& headsText = fields[2];
        if (headsText.size() != 1 || headsText[0] < '0' || headsText[0] > '8') return fail("keine Zahl der Köpfe von 0 bis 8");
        const unsigned heads = static_cast<unsigned>(headsText[0] - '0');
        if (games == 0) {
            if (fields[0] != "1") {
                return fail("die Tabelle beginnt mit Spiel " + fields[0] +
                            "; die stillen Spiele davor (PRECALC) sind keine Zeilen, nur der Ergebniscode des Laufs "
                            "zählt sie");
            }
            // The first game's net is its win less the stake.
            const std::string& netText = fields[4];
            std::int64_t cents = 0;
            bool negative = false;
            bool good = netText.size() >= 4 && netText[netText.size() - 3] == ',';
            for (std::size_t i = 0; good && i < netText.size(); ++i) {
                const char c = netText[i];
                if (i == 0 && c == '-') {
                    negative = true;
                } else if (i == netText.size() - 3) {
                    continue;
                } else if (c >= '0' && c <= '9' && cents < 100'000'000) {
                    cents = cents * 10 + (c - '0');
                } else {
                    good = false;
                }
            }
            const std::int64_t stake = WinOf(heads) - (negative ? -cents : cents);
            if (!good || stake < 0 || stake > 65535) return fail("kein Gesamtgewinn, aus dem ein Einsatz folgt");
            tally.Stake = static_cast<std::uint16_t>(stake);
        }
        tally.NetTotal = WrappingAdd(tally.NetTotal, WinOf(heads) - std::int32_t{tally.Stake});
        net += WinOf(heads) - std::int32_t{tally.Stake};
        tally.GamesPlayed = WrappingAdd(tally.GamesPlayed, 1);
        tally.LastHeads = static_cast<std::uint8_t>(heads);
        tally.Histogram[heads] = WrappingAdd(tally.Histogram[heads], 1);
        ++games;
        expected.clear();
        AppendCsvRow(expected, tally.GamesPlayed, heads, tally.NetTotal);
        expected.resize(expected.size() - 2);
        if (fields != CsvFields(expected)) {
            std::string got;
            std::string due;
            for (std::size_t i = 0; i < fields.size(); ++i) got += (i > 0 ? ";" : "") + fields[i];
            for (const std::string& field : CsvFields(expected)) due += (due.empty() ? "" : ";") + field;
            return fail("„" + got + "“ folgt nicht aus den Zeilen davor, erwartet „" + due + "“");
        }
        run.Record.CountShown(tally, 1);
        if (nextGrid < grid.size() && games == grid[nextGrid]) {
            run.GridNet.push_back(net);
            ++nextGrid;
        }
        if (games == 0xFFFFFFFFu) return fail("mehr Spiele, als ein Lauf zählen kann");
    }
    if (games == 0) {
        reading.Problem = "die Tabelle hat kein Spiel";
        return reading;
    }
    reading.Run = std::move(run);
    return reading;
}

std::string FileLabel(std::string_view name) {
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (name.size() > 4) {
        std::string tail(name.substr(name.size() - 4));
        for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (tail == ".csv") name.remove_suffix(4);
    }
    return std::string(name);
}

}  // namespace

std::int64_t TrueNetTotal(const ClassRun& run) {
    const GameRecorder& record = run.Run.Record;
    std::int64_t net = -std::int64_t{record.Games()} * record.Last().Stake;
    for (unsigned h = 0; h < 9; ++h)
        net += std::int64_t{static_cast<std::uint32_t>(record.Last().Histogram[h])} * WinOf(h);
    return net;
}

void ClassPool::Clear() {
    Pooled.clear();
    Refused.clear();
    Seeds.clear();
    LineBytes = 0;
    TooMany = false;
}

std::optional<std::uint16_t> ClassPool::Stake() const {
    if (Pooled.empty()) return std::nullopt;
    return Pooled.front().Run.Record.Last().Stake;
}

std::optional<std::string> ClassPool::Refusal(std::uint16_t stake, std::optional<std::uint32_t> seed) {
    if (Pooled.size() == MostRuns) {
        if (TooMany) return std::string();
        TooMany = true;
        return "mehr als " + std::to_string(MostRuns) + " Läufe: dieser und alle folgenden sind nicht zusammengefasst";
    }
    if (Stake() && *Stake() != stake) {
        return "Einsatz " + DmText(stake) + ", nicht " + DmText(*Stake()) +
               " wie im ersten Lauf: Läufe mit verschiedenem Einsatz haben verschiedene Erwartungen und werden "
               "nicht zusammengefasst";
    }
    if (seed) {
        for (const auto& [other, where] : Seeds) {
            if (other == *seed) {
                return "derselbe Startwert wie " + where +
                       ", also dieselben Würfe: ein Lauf wird nur einmal zusammengefasst";
            }
        }
    }
    return std::nullopt;
}

void ClassPool::Pool(ClassRun run) {
    if (run.Label.empty()) run.Label = "Lauf " + std::to_string(Pooled.size() + 1);
    Pooled.push_back(std::move(run));
}

void ClassPool::AddLines(std::string_view text) {
    LineBytes += text.size();
    if (LineBytes > MostLineBytes) {
        Refused.push_back("Die Codes sind mehr als 1 MB (" + GermanInteger(static_cast<std::int64_t>(LineBytes)) +
                          " Bytes): keiner davon ist zusammengefasst");
        return;
    }
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::size_t number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
        if (Trimmed(line).empty()) continue;
        const std::string where = "Zeile " + std::to_string(number);
        ClassRun run;
        std::string_view codeText = line;
        const std::size_t colon = line.rfind(':');
        if (colon != std::string_view::npos) {
            run.Label = std::string(Trimmed(line.substr(0, colon)));
            codeText = line.substr(colon + 1);
        }
        codeText = Trimmed(codeText);
        const ResultCodeReading reading = ReadResultCode(codeText);
        if (!reading.Code) {
            // A name written without its colon: the code after the first blank reads.
            const std::size_t blank = codeText.find_first_of(" \t");
            if (colon == std::string_view::npos && blank != std::string_view::npos &&
                ReadResultCode(codeText.substr(blank + 1)).Code) {
                Refused.push_back(where + ": " + reading.Problem + "; ein Name steht vor einem Doppelpunkt: „" +
                                  std::string(Trimmed(codeText.substr(0, blank))) + ": " +
                                  std::string(Trimmed(codeText.substr(blank + 1))) + "“");
            } else {
                Refused.push_back(where + ": " + reading.Problem);
            }
            continue;
        }
        const std::uint32_t seed = reading.Code->Seed;
        if (const std::optional<std::string> problem = Refusal(reading.Code->Stake, seed)) {
            if (!problem->empty()) Refused.push_back(where + ": " + *problem);
            continue;
        }
        run.Code = reading.Code;
        run.Run = ReplayRun(*reading.Code, *Counting, Threads);
        Pool(std::move(run));
        Seeds.emplace_back(seed, where);
    }
}

void ClassPool::AddTable(std::string_view name, std::string_view csv) {
    const std::string label = FileLabel(name);
    const std::string where = std::string(name);
    if (Pooled.size() == MostRuns && TooMany) return;
    if (csv.size() > MostTableBytes) {
        Refused.push_back(where + ": größer als 64 MB");
        return;
    }
    TableReading reading = ReadTable(csv);
    if (!reading.Run) {
        Refused.push_back(where + ": " + reading.Problem);
        return;
    }
    if (const std::optional<std::string> problem = Refusal(reading.Run->Record.Last().Stake, std::nullopt)) {
        if (!problem->empty()) Refused.push_back(where + ": " + *problem);
        return;
    }
    ClassRun run;
    run.Label = label;
    run.Run = std::move(*reading.Run);
    Pool(std::move(run));
}
