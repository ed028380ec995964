#include "lesson/run/CsvTable.h"

#include <array>

#include "lesson/shared/GermanNumber.h"
#include "game/State.h"

namespace {

constexpr std::string_view LineEnd = "\r\n";

// The screen's own names where it has them: the header's labels, the log's words.
constexpr std::array<std::string_view, 7> Columns = {
    "Spiel", "Würfe", "Köpfe", "Gewinn (DM)", "Gesamtgewinn (DM)", "Durchschn. Gewinn (DM)", "Würfe als Text",
};

}  // namespace

std::string CsvField(std::string_view text) {
    if (text.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string CsvHead() {
    std::string head = "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        if (i > 0) head += ';';
        head += CsvField(Columns[i]);
    }
    head += LineEnd;
    return head;
}

void AppendCsvRow(std::string& out, std::int32_t game, unsigned heads, std::int32_t netTotal) {
    const std::int32_t win = WinOf(heads);
    out += GermanInteger(game);
    out += ';';
    out += GermanInteger(heads + 1);
    out += ';';
    out += GermanInteger(heads);
    out += ';';
    // The amounts in quotes: a spreadsheet that splits at commas as well as at ";" (LibreOffice's import
    // dialog does by default, Gnumeric's guess does) keeps a quoted decimal comma in its field.
    out += "\"";
    AppendGermanPfennig(out, win);
    out += "\";\"";
    AppendGermanPfennig(out, netTotal);
    out += "\";\"";
    AppendGermanMoney(out, AverageOf(netTotal, static_cast<std::uint32_t>(game)));
    out += "\";";
    for (unsigned h = 0; h < heads; ++h) out += "Kopf ";
    out += "Zahl";
    out += LineEnd;
}

std::string CsvTableOf(const GameRecorder& recorder) {
    std::string table = CsvHead();
    const CountedGames& last = recorder.Last();
    std::int32_t game = recorder.FirstShownGame();
    std::int32_t net = recorder.NetBeforeFirstShown();
    for (const std::uint8_t heads : recorder.KeptHeads()) {
        net = WrappingAdd(net, WinOf(heads) - std::int32_t{last.Stake});
        AppendCsvRow(table, game, heads, net);
        game = WrappingAdd(game, 1);
    }
    return table;
}
