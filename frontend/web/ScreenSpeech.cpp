#include "frontend/web/ScreenSpeech.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "frontend/shared/CellCharacter.h"
#include "platform/Cp437.h"

namespace {

// Where the main screen keeps what is read out (1-based, as the screen is laid out): the info panel's
// labels and values, the log's window and the statistics panel's inside.
constexpr int LabelColumn = 3;
constexpr int LabelEnd = 20;
constexpr int ColonColumn = 21;
constexpr int SeparatorColumn = 48;
constexpr int HeaderTop = 2;
constexpr int HeaderRows = 5;
constexpr int LogTop = 8;
constexpr int LogBottom = 24;
constexpr int LogWidth = 60;
constexpr int PanelLeft = 62;
constexpr int PanelRight = 79;
constexpr int PanelTitleRow = 10;
constexpr int PanelHeadingRow = 11;
constexpr int PanelFirstRow = 12;
constexpr int PanelLastRow = 20;
constexpr int TraceLeft = 49;
constexpr int TraceRight = 79;

std::string Utf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        char bytes[4];
        out.append(bytes, static_cast<std::size_t>(EncodeUtf8(c, bytes)));
    }
    return out;
}

std::u32string_view Trimmed(std::u32string_view text) {
    while (!text.empty() && text.front() == U' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == U' ') text.remove_suffix(1);
    return text;
}

// Columns `left` to `right` of `row`, without the blanks around them.
std::u32string_view Cells(const ShownRows& rows, int row, int left, int right) {
    const std::u32string& line = rows[static_cast<std::size_t>(row - 1)];
    return Trimmed(std::u32string_view(line).substr(static_cast<std::size_t>(left - 1), static_cast<std::size_t>(right - left + 1)));
}


// The screen's abbreviations as they are read out.
std::u32string Unabbreviated(std::u32string_view label) {
    struct Abbreviation {
        std::u32string_view Shown;
        std::u32string_view Spoken;
    };
    static constexpr Abbreviation abbreviations[] = {
        {U"Durchschn. Gewinn", U"Durchschnittlicher Gewinn"},
        {U"Anzahl der Ereign.", U"Anzahl der Ereignisse"},
        {U"Gewinn bei Ereign.", U"Gewinn bei Ereignis"},
    };
    for (const Abbreviation& abbreviation : abbreviations) {
        if (label == abbreviation.Shown) return std::u32string(abbreviation.Spoken);
    }
    return std::u32string(label);
}

// "1x" stands for a game of one toss, "2x" for two, and so on.
std::u32string TossesSpoken(char32_t digit) {
    return std::u32string(1, digit) + (digit == U'1' ? U" Wurf" : U" Würfe");
}

struct Header {
    std::u32string Labels[HeaderRows];
    std::u32string Values[HeaderRows];
};

std::optional<Header> ReadHeader(const ShownRows& rows) {
    static constexpr std::u32string_view expected[HeaderRows] = {U"Spiel", U"Würfe", U"Gewinn", U"Gesamtgewinn",
                                                                 U"Durchschn. Gewinn"};
    Header header;
    for (int index = 0; index < HeaderRows; ++index) {
        const int row = HeaderTop + index;
        const std::u32string_view label = Cells(rows, row, LabelColumn, LabelEnd);
        if (label != expected[index] || rows[static_cast<std::size_t>(row - 1)][ColonColumn - 1] != U':') return std::nullopt;
        header.Labels[index] = label;
        header.Values[index] = Cells(rows, row, ColonColumn + 1, SeparatorColumn - 1);
    }
    return header;
}

std::optional<std::int64_t> NumberOf(std::u32string_view text) {
    if (text.empty()) return std::nullopt;
    const bool negative = text.front() == U'-';
    if (negative) text.remove_prefix(1);
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (const char32_t c : text) {
        if (c < U'0' || c > U'9') return std::nullopt;
        value = value * 10 + static_cast<std::int64_t>(c - U'0');
    }
    return negative ? -value : value;
}

// The games of the log, oldest first: each begins a row with its number, ": (" and its win; a line
// longer than the log's window goes on in the next row. A row at the top that goes on a line scrolled
// away is left out.
std::vector<LogEntry> LogOf(const ShownRows& rows) {
    std::vector<LogEntry> entries;
    std::u32string line;
    auto finish = [&] {
        if (line.empty()) return;
        const std::size_t colon = line.find(U": (");
        const std::size_t closing = line.find(U')', colon);
        LogEntry entry;
        entry.Game = Utf8(line.substr(0, colon));
        if (closing != std::u32string::npos) entry.Win = Utf8(Trimmed(std::u32string_view(line).substr(colon + 3, closing - colon - 3)));
        std::u32string tosses;
        std::size_t at = closing == std::u32string::npos ? line.size() : closing + 1;
        while (at < line.size()) {
            const std::size_t end = std::min(line.find(U' ', at), line.size());
            const std::u32string_view word = std::u32string_view(line).substr(at, end - at);
            if (word == U"Kopf" || word == U"Zahl") tosses += (tosses.empty() ? U"" : U", ") + std::u32string(word);
            if (word == U"Zahl") break;
            at = end + 1;
        }
        entry.Tosses = Utf8(tosses);
        entries.push_back(std::move(entry));
        line.clear();
    };
    for (int row = LogTop; row <= LogBottom; ++row) {
        const std::u32string_view text = Cells(rows, row, 1, LogWidth);
        const std::size_t colon = text.find(U": (");
        const bool starts = colon != std::u32string_view::npos && colon > 0 && NumberOf(text.substr(0, colon)).has_value();
        if (starts) {
            finish();
            line = text;
        } else if (!line.empty() && !text.empty() && line.find(U"Zahl") == std::u32string::npos) {
            line += U' ' + std::u32string(text);
        }
    }
    finish();
    return entries;
}

// The bars of a diagram, each as the value the scale gives its height, from the bar glyphs as shown
// (eighths of a cell) against the axis's tick for 1 and its foot.
std::vector<std::pair<char32_t, std::u32string>> BarHeights(const ShownRows& rows) {
    auto at = [&](int column, int row) { return rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)]; };
    int footRow = 0;
    int axisColumn = 0;
    for (int row = PanelFirstRow; row <= PanelLastRow && footRow == 0; ++row) {
        for (int column = PanelLeft; column <= PanelRight; ++column) {
            if (at(column, row) == U'┴') {
                footRow = row;
                axisColumn = column;
                break;
            }
        }
    }
    int oneRow = 0;
    for (int row = PanelFirstRow; row < footRow; ++row) {
        if (at(axisColumn, row) == U'┤' && at(axisColumn - 1, row) == U'1' && at(axisColumn - 2, row) == U' ') oneRow = row;
    }
    if (footRow == 0 || oneRow == 0 || footRow + 1 > PanelLastRow) return {};
    const int eighthsOfOne = (footRow - oneRow) * 8;
    std::vector<std::pair<char32_t, std::u32string>> heights;
    for (int column = axisColumn + 1; column <= PanelRight; ++column) {
        const char32_t digit = at(column, footRow + 1);
        if (digit < U'1' || digit > U'9') continue;
        int eighths = 0;
        for (int row = PanelFirstRow; row < footRow; ++row) {
            const char32_t c = at(column, row);
            if (c >= U'▁' && c <= U'█') eighths += static_cast<int>(c - U'▁') + 1;
        }
        char value[32];
        std::snprintf(value, sizeof value, "%.2f", static_cast<double>(eighths) / eighthsOfOne);
        std::u32string figure;
        for (const char* c = value; *c != '\0'; ++c) figure += static_cast<char32_t>(*c == '.' ? ',' : *c);
        heights.emplace_back(digit, figure);
    }
    return heights;
}

// The panel's view: its title and heading, then the nine figures of a table or the bars' heights.
std::optional<PanelShown> ReadPanel(const ShownRows& rows) {
    const std::u32string_view title = Cells(rows, PanelTitleRow, PanelLeft, PanelRight);
    const bool table = title == U"» STATISTIK «";
    const bool diagram = title == U"» DIAGRAMM «";
    if (!table && !diagram) return std::nullopt;
    PanelShown panel;
    panel.Diagram = diagram;
    panel.Title = table ? "Statistik" : "Diagramm";
    panel.Heading = Utf8(Unabbreviated(Cells(rows, PanelHeadingRow, PanelLeft, PanelRight)));
    if (diagram) {
        for (const auto& [digit, height] : BarHeights(rows)) panel.Rows.push_back({Utf8(std::u32string(1, digit) + U"x"), Utf8(height)});
        return panel;
    }
    for (int row = PanelFirstRow; row <= PanelLastRow; ++row) {
        const std::u32string_view line = Cells(rows, row, PanelLeft, PanelRight);
        if (line.size() < 3 || line[1] != U'x' || line[2] != U':') continue;
        const std::u32string_view figure = Trimmed(line.substr(3));
        if (figure.empty()) continue;  // a new view shows its figures after the next game
        panel.Rows.push_back({Utf8(line.substr(0, 2)), Utf8(figure)});
    }
    return panel;
}

std::string PanelSpoken(const PanelShown& panel) {
    const bool money = panel.Heading.starts_with("Gewinn");
    std::string spoken = panel.Title + ", " + panel.Heading + ": ";
    for (std::size_t row = 0; row < panel.Rows.size(); ++row) {
        const ShownFigure& figure = panel.Rows[row];
        spoken += (row == 0 ? "" : "; ") + Utf8(TossesSpoken(static_cast<char32_t>(figure.Label[0]))) + ": " +
                  (panel.Diagram ? "etwa " + figure.Value + (money ? " DM" : "") : SpokenFigure(figure.Value));
    }
    return spoken + ".";
}

}  // namespace

std::string PanelBrief(const PanelShown& panel) {
    // A table's long fractions (0.4648829) are said as two places, as the diagrams' heights are.
    bool rounded = panel.Diagram;
    std::vector<std::string> figures;
    for (const ShownFigure& row : panel.Rows) {
        std::string value = row.Value;
        const std::size_t point = value.find('.');
        if (!panel.Diagram && point != std::string::npos && value.find_first_not_of("0123456789", point + 1) == std::string::npos &&
            value.size() - point - 1 > 2) {
            char two[32];
            std::snprintf(two, sizeof two, "%.2f", std::strtod(value.c_str(), nullptr));
            value = two;
            rounded = true;
        }
        figures.push_back(panel.Diagram ? value : SpokenFigure(value));
    }
    std::string spoken = rounded ? "1 bis 9 Würfe, etwa:" : "1 bis 9 Würfe:";
    for (std::size_t row = 0; row < figures.size(); ++row) spoken += (row == 0 ? " " : ", ") + figures[row];
    return spoken + (panel.Diagram && panel.Heading.starts_with("Gewinn") ? " DM." : ".");
}

namespace {

bool IsBraille(char32_t c) { return c >= 0x2800 && c <= 0x28FF; }

bool TraceShownIn(const ShownRows& rows) {
    for (int row = HeaderTop; row < HeaderTop + HeaderRows; ++row) {
        for (int column = TraceLeft; column <= TraceRight; ++column) {
            if (IsBraille(rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)])) return true;
        }
    }
    return false;
}

bool IsWordCharacter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

bool IsPunctuation(char32_t c) { return std::u32string_view(U".,:;!?()-'/+%").find(c) != std::u32string_view::npos; }

// A row's words: letters, digits and punctuation; frames, blocks and pictures left out, and so is any
// word without a letter or digit (a line of hyphens, a stray colon).
std::u32string WordsOfRow(std::u32string_view row) {
    std::u32string words;
    std::size_t at = 0;
    while (at < row.size()) {
        while (at < row.size() && !(IsWordCharacter(row[at]) || IsPunctuation(row[at]))) ++at;
        std::size_t end = at;
        bool hasLetter = false;
        while (end < row.size() && (IsWordCharacter(row[end]) || IsPunctuation(row[end]))) hasLetter |= IsWordCharacter(row[end++]);
        if (hasLetter) words += (words.empty() ? U"" : U" ") + std::u32string(row.substr(at, end - at));
        at = end;
    }
    return words;
}

// The words of the whole screen, row after row; a row that begins with a capital after one that ends
// without punctuation starts a new sentence.
std::u32string WordsOfScreen(const ShownRows& rows) {
    std::u32string text;
    for (const std::u32string& row : rows) {
        const std::u32string words = WordsOfRow(row);
        if (words.empty()) continue;
        if (!text.empty()) {
            const bool capital = (words[0] >= U'A' && words[0] <= U'Z') || words[0] == U'Ä' || words[0] == U'Ö' || words[0] == U'Ü';
            if (capital && !IsPunctuation(text.back())) text += U'.';
            text += U' ';
        }
        text += words;
    }
    return text;
}

bool IsTitle(const ShownRows& rows, std::u32string_view text) {
    int inked = 0;
    for (const std::u32string& row : rows) inked += Trimmed(row).empty() ? 0 : 1;
    return inked > 10 && text.find(U"Wolkenhainer Spiel V") != std::u32string_view::npos;
}

std::u32string Spoken(std::u32string_view shown) {
    std::u32string spoken;
    for (std::size_t at = 0; at < shown.size(); ++at) {
        const char32_t c = shown[at];
        const bool numberFollows = at + 1 < shown.size() && shown[at + 1] >= U'0' && shown[at + 1] <= U'9';
        if (c == U'-' && numberFollows && (at == 0 || shown[at - 1] == U' ')) {
            // A figure that rounds to zero ("-0.00") has no side of zero to tell.
            std::size_t end = at + 1;
            bool zero = true;
            for (; end < shown.size() && ((shown[end] >= U'0' && shown[end] <= U'9') || shown[end] == U'.'); ++end) zero &= shown[end] == U'0' || shown[end] == U'.';
            if (!zero) spoken += U"minus ";
        } else if (c == U'.' && numberFollows && at > 0 && shown[at - 1] >= U'0' && shown[at - 1] <= U'9') {
            spoken += U',';
        } else {
            spoken += c;
        }
    }
    return spoken;
}

}  // namespace

ShownRows RowsSeen(const Adapter& adapter) {
    ShownRows rows;
    for (int row = 0; row < Adapter::Rows; ++row) {
        std::u32string& line = rows[static_cast<std::size_t>(row)];
        line.resize(Adapter::Columns);
        for (int column = 0; column < Adapter::Columns; ++column)
            line[static_cast<std::size_t>(column)] = CellSeen(adapter, row * Adapter::Columns + column);
    }
    return rows;
}

// The figures read here are ASCII: digits, signs, points and "DM".
std::string SpokenFigure(std::string_view shown) {
    std::u32string text;
    for (const char c : shown) text += static_cast<char32_t>(static_cast<unsigned char>(c));
    return Utf8(Spoken(text));
}

std::string GermanFigure(std::string_view shown) {
    std::string text(shown);
    for (std::size_t at = 1; at + 1 < text.size(); ++at) {
        const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
        if (text[at] == '.' && digit(at - 1) && digit(at + 1)) text[at] = ',';
    }
    return text;
}

std::string SpelledOut(std::string_view label) {
    std::u32string text;
    for (std::size_t at = 0; at < label.size();) {
        const auto lead = static_cast<unsigned char>(label[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (std::size_t k = 1; k < length && at + k < label.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(label[at + k]) & 0x3F);
        text += c;
        at += length;
    }
    return Utf8(Unabbreviated(text));
}

ScreenSpeech SpeakScreen(const ShownRows& rows) {
    ScreenSpeech speech;
    const std::optional<Header> header = ReadHeader(rows);
    if (!header) {
        const std::u32string text = WordsOfScreen(rows);
        speech.Kind = text.empty() ? ScreenKind::Blank : IsTitle(rows, text) ? ScreenKind::Title : ScreenKind::Text;
        speech.Text = Utf8(text);
        return speech;
    }
    speech.Kind = ScreenKind::Main;
    speech.TraceShown = TraceShownIn(rows);
    const std::u32string& game = header->Values[0];
    speech.Game = NumberOf(game);
    speech.Panel = ReadPanel(rows);
    speech.Log = LogOf(rows);
    if (!speech.Game) return speech;  // a screen just built: no game shown on it yet
    for (int index = 0; index < HeaderRows; ++index) speech.Header.push_back({Utf8(header->Labels[index]), Utf8(header->Values[index])});
    const std::u32string win = Spoken(header->Values[2]);
    const std::u32string average = Spoken(header->Values[4]);
    // The tosses of the header's game, where the log still shows its line.
    std::string shownTosses;
    for (const LogEntry& entry : speech.Log) {
        if (entry.Game == Utf8(game)) shownTosses = entry.Tosses;
    }
    speech.GameLine = Utf8(U"Spiel " + Spoken(game)) + (shownTosses.empty() ? "" : ": " + shownTosses) + Utf8(U". Gewinn " + win +
                      U". Durchschnitt " + average + U".");
    speech.Summary = Utf8(U"Spiel " + Spoken(game) + U". Durchschnitt " + average + U".");
    std::u32string figures;
    for (int index = 0; index < HeaderRows; ++index)
        figures += (index == 0 ? U"" : U", ") + Unabbreviated(header->Labels[index]) + U" " + Spoken(header->Values[index]);
    figures += U".";
    speech.Figures = Utf8(figures);
    if (!shownTosses.empty()) speech.Figures += " Das letzte Spiel: " + shownTosses + ".";
    if (speech.Panel) speech.Figures += " " + PanelSpoken(*speech.Panel);
    return speech;
}
