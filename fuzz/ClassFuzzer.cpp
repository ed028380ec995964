// What a class's teacher hands in, from end to end: the class field's lines (codes and labels) and the
// program's tables, read, replayed and pooled into the class's report and table. The first byte says
// which: even for lines, odd for tables apart at form feeds (and the second bit whether the report is made
// too). Every code read back is the one text of its run, a replay of a readable code is bounded (codes of
// many games are read, not replayed), a table's run counts its rows, every table is pooled or named once,
// and both files and every problem are UTF-8 whatever bytes came, the table without a stray control
// character.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lesson/class/ClassPool.h"
#include "lesson/class/ClassReport.h"
#include "lesson/run/ResultCode.h"
#include "lesson/shared/TextEncoding.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

// The symbols of a text as a reader takes them: blanks and dashes dropped, letters in upper case.
std::string Symbols(std::string_view text) {
    std::string symbols;
    for (const char c : text) {
        if (c == ' ' || c == '-' || c == '\t') continue;
        symbols += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return symbols;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    ClassPool pool;
    if (data[0] % 2 == 0) {
        for (std::size_t at = 0; at <= input.size();) {
            std::size_t end = input.find('\n', at);
            if (end == std::string_view::npos) end = input.size();
            std::string_view line = input.substr(at, end - at);
            at = end + 1;
            const std::size_t colon = line.rfind(':');
            if (colon != std::string_view::npos) line.remove_prefix(colon + 1);
            const ResultCodeReading reading = ReadResultCode(line);
            Check(reading.Code.has_value() == reading.Problem.empty());
            if (!reading.Code) continue;
            Check(Symbols(ResultCodeText(*reading.Code)) == Symbols(line));
            // Only codes of a few games are replayed here: a long one costs its games' counting.
            if (reading.Code->Games() <= 1000) pool.AddLines(std::string(line));
        }
    } else {
        // Tables apart at form feeds: each pooled or named, once, whichever the others are.
        std::size_t tables = 0;
        for (std::size_t at = 0; at <= input.size(); ++tables) {
            std::size_t end = input.find('\f', at);
            if (end == std::string_view::npos) end = input.size();
            pool.AddTable("fuzz" + std::to_string(tables) + ".csv", input.substr(at, end - at));
            at = end + 1;
        }
        Check(pool.Runs().size() + pool.Problems().size() == tables);
        for (const ClassRun& run : pool.Runs()) Check(run.Run.Record.ShownGames() == run.Run.Record.Games());
    }
    // Whatever bytes came, both files are UTF-8, and the table's only control characters are its line ends.
    // The report's pictures cost more than all the rest: made for one input in four.
    if (data[0] % 4 == 2) {
        const std::string report = ClassReportHtml(pool, "heute");
        Check(report.empty() == pool.Runs().empty());
        Check(IsUtf8(report));
    }
    const std::string table = ClassTableCsv(pool);
    Check(table.empty() == pool.Runs().empty());
    Check(IsUtf8(table));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto c = static_cast<unsigned char>(table[i]);
        Check(c >= 0x20 || (c == '\r' && i + 1 < table.size() && table[i + 1] == '\n') || (c == '\n' && i > 0 && table[i - 1] == '\r'));
    }
    for (const std::string& problem : pool.Problems()) Check(IsUtf8(problem));
    return 0;
}
