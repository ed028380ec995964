// The Ergebniscode and the class: codes read back as written, every slip of one character or of two
// neighbours found, a replay that is the pupil's own record, tables pooled as their codes, and the
// class's refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "frontend/Launch.h"
#include "frontend/headless/HeadlessHost.h"
#include "lesson/class/ClassPictures.h"
#include "lesson/class/ClassPool.h"
#include "lesson/class/ClassReport.h"
#include "lesson/run/Replay.h"
#include "lesson/run/ResultCode.h"
#include "lesson/run/RunRecord.h"

namespace {

constexpr std::string_view Symbols = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";

ResultCode Code(std::uint32_t seed, std::uint16_t stake, std::uint32_t silent, std::uint32_t shown) {
    ResultCode code;
    code.Seed = seed;
    code.Stake = stake;
    code.SilentGames = silent;
    code.ShownGames = shown;
    return code;
}

// A pupil's run in the page's record, as the page keeps it.
struct PupilRun {
    std::unique_ptr<RunRecord> Record;
    std::optional<std::uint32_t> Seed;
};

PupilRun PlayPupil(std::uint32_t seed, const std::vector<std::string>& words, const std::string& script) {
    LaunchOptions options;
    options.Seed = seed;
    options.ProgramWords = words;
    PupilRun pupil{RunRecord::ForPage(options), std::nullopt};
    HeadlessHost host(ParseKeyScript(script));
    host.Record = pupil.Record.get();
    Machine machine(host);
    RunProgramOn(machine, options);
    pupil.Seed = machine.SeedUsed;
    return pupil;
}

void ExpectSameRecord(const GameRecorder& replayed, const GameRecorder& own) {
    EXPECT_EQ(replayed.Games(), own.Games());
    EXPECT_EQ(replayed.SilentGames(), own.SilentGames());
    EXPECT_EQ(replayed.ShownGames(), own.ShownGames());
    EXPECT_EQ(replayed.Last().NetTotal, own.Last().NetTotal);
    EXPECT_EQ(replayed.Last().Histogram, own.Last().Histogram);
    EXPECT_EQ(replayed.Last().LastHeads, own.Last().LastHeads);
    EXPECT_EQ(replayed.FirstShownGame(), own.FirstShownGame());
    EXPECT_EQ(replayed.NetBeforeFirstShown(), own.NetBeforeFirstShown());
    const std::vector<CurvePoint> a = replayed.Curve();
    const std::vector<CurvePoint> b = own.Curve();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Games, b[i].Games) << i;
        EXPECT_EQ(a[i].Average, b[i].Average) << i;
    }
}

}  // namespace

TEST(ResultCodeTest, CodesReadBackAsWritten) {
    std::vector<ResultCode> codes;
    for (const std::uint32_t seed : {0u, 1u, 1995u, 4294967295u}) {
        for (const std::uint32_t silent : {0u, 1u, 999999u, 2147483646u}) {  // PRECALC up to 2147483647
            for (const std::uint32_t shown : {1u, 17u, 2147483647u}) codes.push_back(Code(seed, 500, silent, shown));
        }
    }
    codes.push_back(Code(4294967295u, 65535, 0, 4294967295u));  // the counter's whole range shown
    codes.push_back(Code(4294967295u, 65535, 2147483646u, 2147483649u));
    for (std::uint32_t stake = 0; stake <= 65535; ++stake) codes.push_back(Code(stake * 65537u, static_cast<std::uint16_t>(stake), stake % 3, 1 + stake));
    std::size_t longest = 0;
    for (const ResultCode& code : codes) {
        const std::string text = ResultCodeText(code);
        longest = std::max(longest, text.size());
        const ResultCodeReading reading = ReadResultCode(text);
        ASSERT_TRUE(reading.Code) << text << ": " << reading.Problem;
        ASSERT_EQ(*reading.Code, code) << text;
    }
    EXPECT_LE(longest, 31u + 7u);  // 31 symbols and the dashes between groups of four

    // A usual run: a seed from the clock, a few thousand games.
    const std::string usual = ResultCodeText(Code(3735928559u, 500, 0, 2500));
    EXPECT_EQ(usual.size(), 17u) << usual;
    // Read regardless of case, blanks and dashes.
    std::string typed;
    for (const char c : usual) {
        if (c != '-') typed += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (typed.size() % 3 == 0) typed += ' ';
    }
    EXPECT_EQ(ReadResultCode(" " + typed + " \t").Code, Code(3735928559u, 500, 0, 2500)) << typed;
    for (const char c : usual) EXPECT_NE(Symbols.find(c) == std::string_view::npos && c != '-', true) << c;
}

TEST(ResultCodeTest, EverySlipOfOneCharacterOrTwoNeighboursIsFound) {
    std::vector<ResultCode> codes = {Code(0, 500, 0, 1), Code(4294967295u, 65535, 2147483646u, 2147483649u),
                                     Code(1995, 500, 0, 183), Code(7, 1000, 999999, 500)};
    for (std::uint32_t i = 1; i <= 60; ++i) codes.push_back(Code(i * 2654435761u, static_cast<std::uint16_t>(400 + i % 3 * 100), i % 4 == 0 ? i * 977 : 0, i * i * 31));
    std::size_t slips = 0;
    for (const ResultCode& code : codes) {
        const std::string text = ResultCodeText(code);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '-') continue;
            for (const char other : Symbols) {
                if (other == text[i]) continue;
                std::string slip = text;
                slip[i] = other;
                ASSERT_FALSE(ReadResultCode(slip).Code) << text << " as " << slip;
                ++slips;
            }
            // The neighbour on the left, the dash between groups passed over as a reader would.
            std::size_t j = i + 1;
            if (j < text.size() && text[j] == '-') ++j;
            if (j < text.size() && text[j] != text[i]) {
                std::string swapped = text;
                std::swap(swapped[i], swapped[j]);
                ASSERT_FALSE(ReadResultCode(swapped).Code) << text << " as " << swapped;
                ++slips;
            }
        }
    }
    EXPECT_GT(slips, 10000u);

    const std::pair<std::string_view, std::string_view> problems[] = {
        {"6RWD-V9N0", "0 und O, 1 und I"},
        {"6RWD-V9NQ", "Prüfzeichen"},
        {"6RWD", "zu kurz"},
        {"", "kein Ergebniscode"},
        {"6RWD-V9NP-6RWD-V9NP-6RWD-V9NP-6RWD-V9NP", "zu lang"},
        {"6RWD-V9N#", "„#“"},
    };
    for (const auto& [text, words] : problems) {
        const ResultCodeReading reading = ReadResultCode(text);
        EXPECT_FALSE(reading.Code) << text;
        EXPECT_NE(reading.Problem.find(words), std::string::npos) << text << ": " << reading.Problem;
    }
}

TEST(ResultCodeTest, AReplayIsThePupilsOwnRecord) {
    struct Case {
        std::uint32_t Seed;
        std::vector<std::string> Words;
        std::string Script;
    };
    const Case cases[] = {
        {1995, {"DELAY", "10"}, "x +3000 Esc"},
        {7, {"PRECALC", "300000", "EINSATZ", "1000", "STAT", "1"}, "x +400 Esc"},
        {4294967295u, {"WAIT", "SMOOTH"}, "x + Tab +100 s +200 Esc"},  // keys, pacing and the trace change no game
    };
    CountingPool pool;
    for (const Case& c : cases) {
        const PupilRun pupil = PlayPupil(c.Seed, c.Words, c.Script);
        const GameRecorder& own = pupil.Record->Recorder();
        ASSERT_GT(own.ShownGames(), 0u);
        const std::optional<ResultCode> code = ResultCodeOf(own, pupil.Seed);
        ASSERT_TRUE(code);
        const ResultCodeReading reading = ReadResultCode(ResultCodeText(*code));
        ASSERT_TRUE(reading.Code);
        ExpectSameRecord(ReplayRun(*reading.Code, pool, 4).Record, own);
    }
}

TEST(ResultCodeTest, ATablePoolsAsItsCodeAndOnlyWhenItTellsTheWholeRun) {
    const PupilRun pupil = PlayPupil(31, {"EINSATZ", "450", "DELAY", "5"}, "x +2500 Esc");
    const std::string code = ResultCodeText(*ResultCodeOf(pupil.Record->Recorder(), pupil.Seed));
    ClassPool byCode;
    byCode.AddLines("anna: " + code + "\n");
    ClassPool byTable;
    byTable.AddTable("anna.csv", pupil.Record->Table());
    ASSERT_TRUE(byCode.Problems().empty());
    ASSERT_TRUE(byTable.Problems().empty()) << byTable.Problems().front();
    ExpectSameRecord(byTable.Runs().front().Run.Record, byCode.Runs().front().Run.Record);
    EXPECT_EQ(byTable.Runs().front().Run.GridNet, byCode.Runs().front().Run.GridNet);
    EXPECT_EQ(byTable.Runs().front().Label, "anna");

    // Silent games are no rows; a row that does not follow from the ones before tells no run.
    const PupilRun silent = PlayPupil(31, {"PRECALC", "100"}, "x +200 Esc");
    std::string altered = pupil.Record->Table();
    altered.replace(altered.find("\r\n5;"), 4, "\r\n6;");
    ClassPool refused;
    refused.AddTable("bert.csv", silent.Record->Table());
    refused.AddTable("carla.csv", altered);
    refused.AddTable("dora.csv", "Name;Note\r\n");
    ASSERT_EQ(refused.Problems().size(), 3u);
    EXPECT_NE(refused.Problems()[0].find("bert.csv: Zeile 2 der Tabelle: die Tabelle beginnt mit Spiel 100"), std::string::npos)
        << refused.Problems()[0];
    EXPECT_NE(refused.Problems()[1].find("carla.csv: Zeile 6 der Tabelle"), std::string::npos) << refused.Problems()[1];
    EXPECT_NE(refused.Problems()[2].find("dora.csv: keine Tabelle des Programms"), std::string::npos);
    EXPECT_TRUE(refused.Runs().empty());
    EXPECT_EQ(ClassReportHtml(refused, "heute"), "");
}

TEST(ResultCodeTest, TheClassNamesWhatItCannotPoolAndPoolsTheRest) {
    const std::string anna = ResultCodeText(Code(11, 500, 0, 300));
    std::string anneMistyped = ResultCodeText(Code(12, 500, 0, 300));
    std::swap(anneMistyped[1], anneMistyped[2]);
    const std::string other = ResultCodeText(Code(13, 1000, 0, 300));
    ClassPool pool;
    pool.AddLines("Anna <b>&amp;: " + anna + "\r\n\n  \nAnne: " + anneMistyped + "\nCarl: " + other + "\n" +
                  ResultCodeText(Code(14, 500, 99, 10)) + "\nAnna2: " + ResultCodeText(Code(11, 500, 0, 5)));
    ASSERT_EQ(pool.Problems().size(), 3u);
    EXPECT_EQ(pool.Problems()[0].rfind("Zeile 4 (Anne): die Prüfzeichen", 0), 0u) << pool.Problems()[0];
    EXPECT_EQ(pool.Problems()[1].rfind("Zeile 5 (Carl): Einsatz 10,00 DM, nicht 5,00 DM", 0), 0u) << pool.Problems()[1];
    EXPECT_EQ(pool.Problems()[2].rfind("Zeile 7 (Anna2): derselbe Startwert wie Zeile 1 (Anna <b>&amp;)", 0), 0u) << pool.Problems()[2];
    ASSERT_EQ(pool.Runs().size(), 2u);
    EXPECT_EQ(pool.Runs()[1].Label, "Lauf 2");

    const std::string html = ClassReportHtml(pool, "heute");
    EXPECT_NE(html.find("Anna &lt;b&gt;&amp;amp;"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    ClassPool quoted;
    quoted.AddLines("Anna; \"die Große\": " + anna);
    EXPECT_NE(ClassTableCsv(quoted).find("\r\n1;\"Anna; \"\"die Große\"\"\";300;0;"), std::string::npos) << ClassTableCsv(quoted);
    // A label that a spreadsheet would take for a formula stays text there.
    ClassPool formula;
    formula.AddLines("=HYPERLINK(\"x\"): " + anna + "\n@SUM(1): " + ResultCodeText(Code(12, 500, 0, 300)));
    const std::string formulaCsv = ClassTableCsv(formula);
    EXPECT_NE(formulaCsv.find("\r\n1;\"'=HYPERLINK(\"\"x\"\")\";300;"), std::string::npos) << formulaCsv;
    EXPECT_NE(formulaCsv.find("\r\n2;'@SUM(1);300;"), std::string::npos) << formulaCsv;
    EXPECT_NE(ClassReportHtml(formula, "heute").find("=HYPERLINK("), std::string::npos);

    // 200 runs pool; the 201st and all after it are named once.
    std::string lines;
    for (std::uint32_t i = 0; i < 203; ++i) lines += ResultCodeText(Code(1000 + i, 500, 0, 10)) + "\n";
    ClassPool full;
    full.AddLines(lines);
    EXPECT_EQ(full.Runs().size(), 200u);
    ASSERT_EQ(full.Problems().size(), 1u);
    EXPECT_EQ(full.Problems()[0].rfind("Zeile 201: mehr als 200 Läufe", 0), 0u) << full.Problems()[0];

    ClassPool forgotten;
    forgotten.AddLines("Anna " + anna);
    ASSERT_EQ(forgotten.Problems().size(), 1u);
    EXPECT_NE(forgotten.Problems()[0].find("ein Name steht vor einem Doppelpunkt: „Anna: " + anna + "“"), std::string::npos)
        << forgotten.Problems()[0];

    ClassPool large;
    large.AddLines(std::string(ClassPool::MostLineBytes + 1, '\n'));
    ASSERT_EQ(large.Problems().size(), 1u);
    EXPECT_NE(large.Problems()[0].find("mehr als 1 MB"), std::string::npos);
}

TEST(ResultCodeTest, TheFunnelNamesTheRunsOutsideItAndNoOther) {
    std::string lines;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) lines += "P" + std::to_string(seed) + "x: " + ResultCodeText(Code(seed, 500, 0, 100)) + "\n";
    ClassPool pool;
    pool.AddLines(lines);
    ASSERT_EQ(pool.Runs().size(), 60u);
    const std::string funnel = ClassFunnelPicture(pool);
    std::size_t outside = 0;
    for (const ClassRun& run : pool.Runs()) {
        // The expectation of a stake of 5,00 DM is 0; the funnel's edge two standard errors from it.
        const double games = run.Run.Record.Games();
        const bool out = std::fabs(static_cast<double>(TrueNetTotal(run)) / games) > 2 * GameSigma / std::sqrt(games);
        outside += out ? 1 : 0;
        EXPECT_EQ(funnel.find(">" + run.Label + "<") != std::string::npos, out) << run.Label;
    }
    EXPECT_GT(outside, 0u);
    EXPECT_LT(outside, 10u);
}

TEST(ResultCodeTest, TheClassCurveIsThePooledAverageOfItsRunsOwnCurves) {
    ClassPool pool;
    pool.AddLines(ResultCodeText(Code(21, 500, 0, 150)) + "\n" + ResultCodeText(Code(22, 500, 0, 2000)) + "\n" +
                  ResultCodeText(Code(23, 500, 0, 40000)));
    ASSERT_EQ(pool.Runs().size(), 3u);
    const std::vector<ClassPoint> curve = ClassCurve(pool);
    ASSERT_GT(curve.size(), 100u);
    for (std::size_t k = 0; k < curve.size(); ++k) {
        // Each run at the grid's game as its own curve has it, or whole where it ended before.
        const std::uint32_t game = ClassGridGames()[k];
        double net = 0, games = 0;
        for (const ClassRun& run : pool.Runs()) {
            const std::vector<CurvePoint> own = run.Run.Record.Curve();
            const auto at = std::find_if(own.begin(), own.end(), [game](const CurvePoint& p) { return p.Games == game; });
            net += at != own.end() ? at->Average * game : static_cast<double>(TrueNetTotal(run));
            games += at != own.end() ? game : run.Run.Record.Games();
        }
        ASSERT_EQ(curve[k].Games, games) << k;
        ASSERT_NEAR(curve[k].Average, net / games, 1e-6) << k;
    }
    EXPECT_EQ(curve.back().Games, 150 + 2000 + 40000);
}
