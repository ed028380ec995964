/*
 * Gathers runs for a class from two sources, text lines holding codes and the program's tables,
 * and decides which of them are pooled. AddLines and AddTable only append to Entries, which keeps
 * what was read; Settle then derives the class's stake, the pooled runs, the refusals and the list
 * of replays from all entries afresh. A table brings its run with it, checked row by row, while a
 * code brings none until its replay is whole. Replays finish inside Settle or across calls of
 * Replay, and in the latter case a further Settle moves the runs into Pooled. StopReplay turns the
 * codes still unfinished into problems and settles again.
 */
#include "lesson/class/ClassPool.h"

#include <algorithm>
#include <set>

#include "lesson/run/CsvTable.h"
#include "lesson/shared/GermanNumber.h"
#include "lesson/shared/TextEncoding.h"
#include "game/State.h"

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    // Text of blanks alone must leave here: find_last_not_of would find nothing either, and the
    // length below would be worked out from npos.
    if (first == std::string_view::npos) return {};
    // The result is a view into the caller's text and may not outlive it.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string DmText(std::uint16_t stake) { return GermanMoney(stake) + " DM"; }

// Text handed in as a problem or a label quotes it: UTF-8 (read as Windows-1252 where it is not), its
// control characters blanks.
std::string Shown(std::string_view text) { return ControlsBlanked(IsUtf8(text) ? std::string(text) : Utf8FromWindows1252(text)); }

// The table's fields of one line, RFC 4180 quotes taken off (the program quotes its amounts, a spreadsheet
// that saved the table again may quote others).
std::vector<std::string> CsvFields(std::string_view line) {
    // One field stands from the start, so an empty line gives one empty field and n semicolons
    // outside quotes give n + 1 fields. The row 1;"0,50" gives 1 and 0,50.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A doubled quote inside quotes stands for one quote character, so both are taken at
            // once. This test must come before the one for a closing quote, which would otherwise
            // end the field at the first of the two.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            // A quote opens quoting wherever it stands in a field, and semicolons are then plain
            // text up to the closing one. A quote never closed takes in the rest of the line,
            // which the count of fields then usually shows.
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
    // Set only when every row was checked and at least one game was found; otherwise Problem holds
    // the reason.
    std::optional<ReplayedRun> Run;
    std::string Problem;
};

TableReading ReadTable(std::string_view csv) {
    TableReading reading;
    // A spreadsheet or editor may have dropped the byte order mark, so it is optional in the table
    // and cut from the heading below before the two are compared.
    if (csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3);
    // The heading without its 3 leading bytes of byte order mark and its 2 bytes of line end,
    // hence 5 less in length.
    const std::string head = CsvHead().substr(3, CsvHead().size() - 5);
    std::size_t at = 0;
    std::size_t lineNumber = 0;
    auto nextLine = [&](std::string_view& line) {
        // A line feed at the end of the table starts no further line: `at` then equals the size.
        // Where the last line has no line feed, `at` goes one past the size, which this test takes
        // as the end too.
        if (at >= csv.size()) return false;
        std::size_t end = csv.find('\n', at);
        if (end == std::string_view::npos) end = csv.size();
        line = csv.substr(at, end - at);
        // Both line ends are accepted, a lone line feed as well as one with a carriage return
        // before it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        at = end + 1;
        ++lineNumber;
        return true;
    };
    // Names the line read last, so it is of use only after nextLine has succeeded.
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
    // The net total in 64 bits beside the tally's, which wraps as the program's does. The grid
    // takes this one, while the rows are compared with the tally's.
    std::int64_t net = 0;
    std::string expected;
    while (nextLine(line)) {
        // Blank lines are passed over but have been numbered, so a problem still names the line as
        // an editor shows it.
        if (Trimmed(line).empty()) continue;
        const std::vector<std::string> fields = CsvFields(line);
        if (fields.size() != 7) return fail("nicht 7 Felder, sondern " + std::to_string(fields.size()));
        const std::string& headsText = fields[2];
        // One digit exactly: `heads` is an index into the nine counts of the histogram, and this
        // check is what keeps it in range.
        if (headsText.size() != 1 || headsText[0] < '0' || headsText[0] > '8') return fail("keine Zahl der Köpfe von 0 bis 8");
        const unsigned heads = static_cast<unsigned>(headsText[0] - '0');
        // Holds for the first row with a game only, as `games` grows with each row accepted.
        if (games == 0) {
            if (fields[0] != "1") {
                return fail("die Tabelle beginnt mit Spiel " + Shown(fields[0]) +
                            "; die stillen Spiele davor (PRECALC) sind keine Zeilen, nur der Ergebniscode des Laufs "
                            "zählt sie");
            }
            // The first game's net is its win less the stake.
            const std::string& netText = fields[4];
            std::int64_t cents = 0;
            bool negative = false;
            // At least one character, a comma and two digits, with the comma third from the end,
            // as in 1,20. Points between thousands are not accepted.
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
            // A first game with a win of 0 and a net of -0,50 gives 0 - (-50), a stake of 50
            // Pfennig. The range check after it keeps the cast to 16 bits from changing the value.
            const std::int64_t stake = WinOf(heads) - (negative ? -cents : cents);
            if (!good || stake < 0 || stake > 65535) return fail("kein Gesamtgewinn, aus dem ein Einsatz folgt");
            tally.Stake = static_cast<std::uint16_t>(stake);
        }
        tally.NetTotal = WrappingAdd(tally.NetTotal, WinOf(heads) - std::int32_t{tally.Stake});
        net += WinOf(heads) - std::int32_t{tally.Stake};
        // The tally has to be brought up to this game in full before the row due is written from
        // it and before the record counts it.
        tally.GamesPlayed = WrappingAdd(tally.GamesPlayed, 1);
        tally.LastHeads = static_cast<std::uint8_t>(heads);
        tally.Histogram[heads] = WrappingAdd(tally.Histogram[heads], 1);
        ++games;
        expected.clear();
        AppendCsvRow(expected, tally.GamesPlayed, heads, tally.NetTotal);
        // Takes off the two bytes of the line end, which nextLine has already removed from the row
        // read.
        expected.resize(expected.size() - 2);
        // Compared field by field and not as text, so that other quoting does no harm. Since
        // number and net total both follow from the rows before, a row left out, repeated or moved
        // shows here. The first row passes this check as well, after its stake was worked out.
        if (fields != CsvFields(expected)) {
            std::string got;
            std::string due;
            for (std::size_t i = 0; i < fields.size(); ++i) got += (i > 0 ? ";" : "") + fields[i];
            for (const std::string& field : CsvFields(expected)) due += (due.empty() ? "" : ";") + field;
            return fail("„" + Shown(got) + "“ folgt nicht aus den Zeilen davor, erwartet „" + due + "“");
        }
        run.Record.CountShown(tally, 1);
        // The grid's numbers of games are met in rising order, so one index is enough. GridNet
        // ends up with one net total for each grid point the run has reached, and a shorter run
        // has fewer.
        if (nextGrid < grid.size() && games == grid[nextGrid]) {
            run.GridNet.push_back(net);
            ++nextGrid;
        }
        // Stops before `games` could wrap to 0, at which the next row would be taken for the
        // first.
        if (games == 0xFFFFFFFFu) return fail("mehr Spiele, als ein Lauf zählen kann");
    }
    if (games == 0) {
        reading.Problem = "die Tabelle hat kein Spiel";
        return reading;
    }
    reading.Run = std::move(run);
    return reading;
}

// The label is the file's name without folders and without .csv in capitals or small letters:
// C:\Kurs\Anna.CSV gives Anna. Either slash ends a folder, whichever system the path comes from.
std::string FileLabel(std::string_view name) {
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    // A name that is nothing but .csv keeps it, so that the label does not become empty.
    if (name.size() > 4) {
        std::string tail(name.substr(name.size() - 4));
        for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (tail == ".csv") name.remove_suffix(4);
    }
    return std::string(Trimmed(Shown(name)));
}

// Whether two runs are alike game for game as far as a table can tell them: the same stake and counts,
// and the same net total at every game of the grid, which holds every game up to the 87th.
bool SameGames(const ReplayedRun& one, const ReplayedRun& other) {
    const CountedGames& a = one.Record.Last();
    const CountedGames& b = other.Record.Last();
    // Equal counts alone would also fit the same results in another order; the net totals along
    // the grid tell such runs apart.
    return one.Record.Games() == other.Record.Games() && one.Record.SilentGames() == other.Record.SilentGames() &&
           a.Stake == b.Stake && a.Histogram == b.Histogram && a.LastHeads == b.LastHeads && one.GridNet == other.GridNet;
}

// How many first games a table's run shares with another run as far as the grid tells them apart, where
// one is the other's beginning (the same run saved at two moments): all of the shorter's, or 0 when they
// part. A beginning of fewer than 20 games proves nothing, so short a run being often alike by chance.
std::uint32_t SharedBeginning(const ReplayedRun& table, const ReplayedRun& other) {
    // Takes the shorter run's length, whichever of the two it is. A table of 50 games against a
    // run of 1000 compares the 50 net totals of the grid's first 50 games and gives 50 when all
    // agree. Runs of equal length give 0 here, as SameGames decides about them.
    const std::uint32_t games = std::min(table.Record.Games(), other.Record.Games());
    if (table.Record.Games() == other.Record.Games() || games < 20 || other.Record.SilentGames() != 0 ||
        table.Record.Last().Stake != other.Record.Last().Stake)
        return 0;
    // Only grid points that both runs have reached are compared; games of the shorter run after
    // its last grid point are not looked at.
    const std::size_t points = std::min(table.GridNet.size(), other.GridNet.size());
    return std::equal(table.GridNet.begin(), table.GridNet.begin() + static_cast<std::ptrdiff_t>(points), other.GridNet.begin())
               ? games
               : 0;
}

// The first line (from 1) of `text` that is not UTF-8.
std::size_t FirstLineNotUtf8(std::string_view text) {
    std::size_t number = 1;
    while (true) {
        const std::size_t end = text.find('\n');
        // Without a further line feed `end` is npos, and substr then takes the whole rest, so the
        // last line is tested as well.
        if (!IsUtf8(text.substr(0, end))) return number;
        if (end == std::string_view::npos) return number;
        text.remove_prefix(end + 1);
        ++number;
    }
}

}  // namespace

// Starts from the stakes of all games as a negative sum and adds each count times its win. It is
// worked out from the counts because the record's own net total may have wrapped.
std::int64_t TrueNetTotal(const ClassRun& run) {
    const GameRecorder& record = run.Run.Record;
    std::int64_t net = -std::int64_t{record.Games()} * record.Last().Stake;
    for (unsigned h = 0; h < 9; ++h)
        net += std::int64_t{static_cast<std::uint32_t>(record.Last().Histogram[h])} * WinOf(h);
    return net;
}

void ClassPool::Clear() {
    Entries.clear();
    Pooled.clear();
    Refused.clear();
    Told.clear();
    ClassStake.reset();
    // The bytes of codes add up over all calls of AddLines and go back to 0 only here.
    LineBytes = 0;
    Replayed.clear();
    Waiting = false;
    Waiting = false;
    Replays.ForgetUnasked();
}

std::optional<std::uint16_t> ClassPool::Stake() const {
    // Settle chooses ClassStake before any replay is whole, so it can be set while Pooled is still
    // empty; callers are told of no stake until then.
    if (Pooled.empty()) return std::nullopt;
    return ClassStake;
}

// The entry must have a code or a run; Settle passes over those with neither before it asks. The
// code comes first because its run may still be missing.
std::uint16_t ClassPool::StakeOf(const Entry& entry) const {
    return entry.Code ? entry.Code->Stake : entry.Run->Record.Last().Stake;
}

void ClassPool::Settle() {
    // Everything derived is dropped and built again, since one more entry can change the class's
    // stake and with it the verdict on entries taken or refused earlier.
    Pooled.clear();
    Refused.clear();
    ClassStake.reset();
    Replayed.clear();

    // The stake most runs share; of as many, the one that came first. A seed given again is the same run
    // and counts once.
    std::vector<std::pair<std::uint16_t, std::size_t>> stakes;  // in the order they came, with how many runs
    std::size_t runs = 0;
    std::set<std::uint32_t> seeds;
    for (const Entry& entry : Entries) {
        if (!entry.Code && !entry.Run) continue;
        // Tables have no seed and each counts here, even one found below to be the run of another
        // entry.
        if (entry.Code && !seeds.insert(entry.Code->Seed).second) continue;
        ++runs;
        const std::uint16_t stake = StakeOf(entry);
        // A list searched in order, not a map, because the order of arrival settles a tie.
        const auto known = std::find_if(stakes.begin(), stakes.end(), [stake](const auto& s) { return s.first == stake; });
        if (known == stakes.end()) {
            stakes.emplace_back(stake, 1);
        } else {
            ++known->second;
        }
    }
    std::size_t most = 0;
    bool tied = false;
    for (const auto& [stake, count] : stakes) {
        // Strictly greater, so the first of equally frequent stakes stays. Stakes coming as 30,
        // 50, 50, 30 give two runs each: 30 is chosen and `tied` set. A later stake with more runs
        // clears `tied` again.
        if (count > most) {
            most = count;
            ClassStake = stake;
            tied = false;
        } else if (count == most) {
            tied = true;
        }
    }

    // Codes first, then tables, so that a table is the one left out when it is the run of a code.
    std::vector<std::string> why(Entries.size());
    // Indexes into Entries of what has been accepted so far. An empty text in `why` gives no line:
    // the entry is pooled, waits for its replay or lies past the limit.
    std::vector<std::size_t> pooled;
    bool tooMany = false;
    // Gives nothing for an entry that may be pooled. ClassStake has a value here, as an entry
    // reaches this only with a code or a run and the first such entry has been counted.
    auto refusal = [&](const Entry& entry) -> std::optional<std::string> {
        if (StakeOf(entry) != *ClassStake) {
            return "Einsatz " + DmText(StakeOf(entry)) + ", nicht " + DmText(*ClassStake) +
                   (tied ? " wie " + std::to_string(most) + " von " + std::to_string(runs) +
                               " Läufen (kein Einsatz hat mehr; von gleich häufigen gilt der zuerst genannte)"
                         : " wie die meisten Läufe (" + std::to_string(most) + " von " + std::to_string(runs) + ")") +
                   ": Läufe mit verschiedenem Einsatz haben verschiedene Erwartungen und werden nicht zusammengefasst";
        }
        for (const std::size_t other : pooled) {
            const Entry& was = Entries[other];
            // `was.Code` may be read without a test: while codes are being judged, `pooled` holds
            // codes only.
            if (entry.Code && was.Code->Seed == entry.Code->Seed) {
                return "derselbe Startwert wie " + was.Where + ", also dieselben Würfe: ein Lauf wird nur einmal zusammengefasst";
            }
            // A code whose replay is not whole has no run to compare, so a table of the same run
            // passes for now and is judged again by the Settle that follows the replay.
            if (!entry.Code && was.Run && SameGames(*entry.Run, *was.Run)) {
                return "dieselben Spiele wie " + was.Where +
                       ": Spiel für Spiel gleich ist derselbe Lauf, denn eine Tabelle trägt keinen Startwert; ein Lauf "
                       "wird nur einmal zusammengefasst";
            }
            if (const std::uint32_t shared = !entry.Code && was.Run ? SharedBeginning(*entry.Run, *was.Run) : 0) {
                return "dieselben ersten " + GermanInteger(shared) + " Spiele wie " + was.Where +
                       ": derselbe Lauf, zu einer anderen Zeit gesichert, denn eine Tabelle trägt keinen Startwert; ein "
                       "Lauf wird nur einmal zusammengefasst";
            }
        }
        // Tested last, so a repeated run beyond the limit is still reported as repeated. As codes
        // are taken first, tables are the first to find no place.
        if (pooled.size() == MostRuns) {
            if (tooMany) return std::string();
            tooMany = true;
            return "mehr als " + std::to_string(MostRuns) + " Läufe: dieser und alle folgenden sind nicht zusammengefasst";
        }
        return std::nullopt;
    };
    for (const bool codes : {true, false}) {
        for (std::size_t i = 0; i < Entries.size(); ++i) {
            Entry& entry = Entries[i];
            if (!entry.Code && !entry.Run) {
                // In the first pass only, which is enough, since these entries depend on no other.
                if (codes) why[i] = entry.Problem;
                continue;
            }
            if (entry.Code.has_value() != codes) continue;
            if (const std::optional<std::string> problem = refusal(entry)) {
                why[i] = *problem;  // "" past the limit's line, which is given once
                continue;
            }
            if (entry.Code) {
                // Replayed keeps the address of this replay until the next Settle, so Replays must
                // not move or drop it meanwhile.
                RunReplay& replay = Replays.Of(*entry.Code);
                if (Mode == Replaying::AtOnce) replay.Play(entry.Code->Games(), *Counting, Threads);
                // Copied into the entry once and kept there, so later calls of Settle find the run
                // already present.
                if (!entry.Run && replay.Whole()) entry.Run = std::make_unique<ReplayedRun>(replay.Run());
                Replayed.emplace_back(i, &replay);
            }
            pooled.push_back(i);
        }
    }
    // Codes were accepted before tables; sorting the indexes brings the runs back into the order
    // in which they were given.
    std::sort(pooled.begin(), pooled.end());
    for (const std::size_t i : pooled) {
        const Entry& entry = Entries[i];
        if (!entry.Run) {
            Waiting = true;  // pooled once its replay is whole
            continue;
        }
        // The run is copied, not moved, because the entry needs it for the next Settle.
        ClassRun run{entry.Label, entry.Code, *entry.Run};
        // The number is the run's place among those pooled at this moment, so the third run in
        // Pooled without a label of its own becomes Lauf 3.
        if (run.Label.empty()) run.Label = "Lauf " + std::to_string(Pooled.size() + 1);
        Pooled.push_back(std::move(run));
    }
    for (std::size_t i = 0; i < Entries.size(); ++i) {
        if (why[i].empty()) continue;
        Refused.push_back(Entries[i].Where.empty() ? why[i] : Entries[i].Where + ": " + why[i]);
    }
}

void ClassPool::AddLines(std::string_view given) {
    LineBytes += given.size();
    // Checked against the sum of all calls, before any line is read. Once it is exceeded, further
    // calls are refused as well until Clear. The entry has no place to name, so its problem stands
    // without a prefix.
    if (LineBytes > MostLineBytes) {
        Entries.push_back({"", "", "Die Codes sind mehr als 1 MB (" + GermanInteger(static_cast<std::int64_t>(LineBytes)) +
                                       " Bytes): keiner davon ist zusammengefasst", std::nullopt, nullptr});
        Settle();
        return;
    }
    if (given.substr(0, 3) == "\xEF\xBB\xBF") given.remove_prefix(3);
    std::string decoded;
    if (!IsUtf8(given)) {
        // As older editors on Windows save a text: its umlauts one byte each.
        decoded = Utf8FromWindows1252(given);
        const std::size_t first = FirstLineNotUtf8(given);
        std::string_view line = decoded;
        // The line is found by counting line feeds in the decoded text, as the byte positions
        // moved when the umlauts grew to two bytes each.
        for (std::size_t n = 1; n < first; ++n) line.remove_prefix(line.find('\n') + 1);
        Told.push_back("der Text ist kein UTF-8 und ist darum als Windows-1252 gelesen, wie ältere Editoren unter Windows "
                       "speichern; so gelesen lautet Zeile " + std::to_string(first) + " „" +
                       std::string(Trimmed(ControlsBlanked(line.substr(0, line.find('\n'))))) + "“");
        // `given` now looks into `decoded`, which is why that string is declared outside the
        // block.
        given = decoded;
    }
    std::string_view text = given;
    std::size_t number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        if (end == std::string_view::npos) end = text.size();
        // Each line is copied with its control characters blanked, so a carriage return at its end
        // is trimmed off like a blank.
        const std::string blanked = ControlsBlanked(text.substr(0, end));
        const std::string_view line = blanked;
        // The last line may lack a line feed; the smaller of the two lengths keeps remove_prefix
        // within the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
        if (Trimmed(line).empty() || Trimmed(line).front() == '#') continue;
        Entry entry;
        std::string_view codeText = line;
        // The last colon divides, so a label may hold colons itself: in "Gruppe 2: Anna: ..." the
        // label is "Gruppe 2: Anna".
        const std::size_t colon = line.rfind(':');
        if (colon != std::string_view::npos) {
            entry.Label = std::string(Trimmed(line.substr(0, colon)));
            codeText = line.substr(colon + 1);
        }
        entry.Where = "Zeile " + std::to_string(number) + (entry.Label.empty() ? "" : " (" + entry.Label + ")");
        codeText = Trimmed(codeText);
        const ResultCodeReading reading = ReadResultCode(codeText);
        if (!reading.Code) {
            // A name written without its colon: the code after the first blank reads.
            const std::size_t blank = codeText.find(' ');
            entry.Problem = reading.Problem;
            // The hint is added only where the rest of the line really reads as a code; otherwise
            // the reader's own problem stands alone.
            if (colon == std::string_view::npos && blank != std::string_view::npos &&
                ReadResultCode(codeText.substr(blank + 1)).Code) {
                entry.Problem += "; ein Name steht vor einem Doppelpunkt: „" + std::string(Trimmed(codeText.substr(0, blank))) +
                                 ": " + std::string(Trimmed(codeText.substr(blank + 1))) + "“";
            }
        } else {
            entry.Code = reading.Code;
        }
        // A line that cannot be read is kept too, so that its problem appears in its place among
        // the others.
        Entries.push_back(std::move(entry));
    }
    Settle();
}

void ClassPool::AddTable(std::string_view name, std::string_view csv) {
    Entry entry;
    entry.Label = FileLabel(name);
    entry.Where = Shown(name);
    // Measured before anything is read, so a table over the limit costs no time.
    if (csv.size() > MostTableBytes) {
        entry.Problem = "größer als 64 MB";
    } else {
        TableReading reading = ReadTable(csv);
        if (reading.Run) {
            entry.Run = std::make_unique<ReplayedRun>(std::move(*reading.Run));
        } else {
            entry.Problem = reading.Problem;
        }
    }
    Entries.push_back(std::move(entry));
    Settle();
}

// Spends one allowance over the replays in order. With 1000 games and a first replay that lacks
// 300, that one is finished and 700 remain for the next. It returns at the first replay still
// unfinished.
bool ClassPool::Replay(std::uint64_t games) {
    for (const auto& [entry, replay] : Replayed) {
        if (replay->Whole()) continue;
        const std::uint32_t before = replay->GamesPlayed();
        if (!replay->Play(games, *Counting, Threads)) return false;
        // Only the games of this call are taken off. The smaller value is used because a replay
        // may play somewhat more than it was asked to, and an unsigned difference below 0 would
        // become a huge allowance.
        games -= std::min<std::uint64_t>(games, replay->GamesPlayed() - before);
    }
    // Must follow the loop, since Settle clears and refills Replayed. Runs finished in earlier
    // slices also reach Pooled here, unless an entry added meanwhile has settled them already.
    if (Waiting) Settle();
    return true;
}

ClassPool::ReplayProgress ClassPool::Progress() const {
    ReplayProgress progress;
    progress.Runs = Replayed.size();
    for (const auto& [entry, replay] : Replayed) {
        if (replay->Whole()) ++progress.RunsWhole;
        progress.GamesPlayed += replay->GamesPlayed();
        // Each index in Replayed belongs to an entry with a code, so the code may be read without
        // a test.
        progress.Games += Entries[entry].Code->Games();
    }
    return progress;
}

void ClassPool::StopReplay() {
    bool stopped = false;
    for (const auto& [entry, replay] : Replayed) {
        if (replay->Whole()) continue;
        // Without code and run the entry counts as one that could not be read: Settle reports its
        // problem and leaves it out when it chooses the stake anew.
        Entries[entry].Code.reset();
        Entries[entry].Problem = "nicht nachgespielt, das Nachspielen wurde abgebrochen";
        stopped = true;
    }
    // After the loop for the same reason as in Replay.
    if (stopped || Waiting) Settle();
}
