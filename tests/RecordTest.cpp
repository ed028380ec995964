// The lesson's record of a run: the curve's game numbers, the silent games' stops at them, the table's
// rows and fields, and the page's table against the one a native run writes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "frontend/Launch.h"
#include "frontend/headless/HeadlessHost.h"
#include "lesson/shared/Base64.h"
#include "lesson/run/CsvTable.h"
#include "lesson/shared/GermanNumber.h"
#include "lesson/shared/PortableMath.h"
#include "lesson/run/RunRecord.h"
#include "tests/HeadlessRun.h"

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

CountedGames Shown(std::int32_t game, std::uint8_t heads, std::int32_t net) {
    CountedGames games;
    games.GamesPlayed = game;
    games.NetTotal = net;
    games.Stake = 500;
    games.LastHeads = heads;
    return games;
}

}  // namespace

TEST(RecordTest, TheCurvesGamesAreEveryGameFirstThenAboutTwoHundredADecade) {
    std::uint32_t games = 1;
    std::size_t points = 1;
    std::size_t inSeventhDecade = 0;
    while (games != std::numeric_limits<std::uint32_t>::max()) {
        const std::uint32_t next = NextCurveGame(games);
        ASSERT_GT(next, games);
        if (games < 87) {
            EXPECT_EQ(next, games + 1);
        }
        if (games >= 1'000'000 && games < 10'000'000) ++inSeventhDecade;
        games = next;
        ++points;
    }
    EXPECT_GE(inSeventhDecade, 190u);
    EXPECT_LE(inSeventhDecade, 215u);
    EXPECT_LE(points, GameRecorder::CurveCapacity);  // the whole counter fits: memory stays constant
}

TEST(RecordTest, SilentGamesStopAtTheCurvesGamesAndTheScreenStaysTheSame) {
    const std::vector<std::string> words = {"PRECALC", "300000", "STAT", "1"};
    const std::string script = "x +200 CtrlBreak";
    LaunchOptions options;
    options.Seed = 5;
    options.ProgramWords = words;
    const std::unique_ptr<RunRecord> record = RunRecord::ForPage(options);
    HeadlessHost host(ParseKeyScript(script));
    host.Record = record.get();
    Machine machine(host);
    EXPECT_EQ(RunProgramOn(machine, options), 255);
    EXPECT_EQ(ScreenRowsAsText(machine.Vga), RunHeadlessProgram(words, script, 5).ScreenText);

    const std::vector<CurvePoint> curve = record->Recorder().Curve();
    ASSERT_GT(curve.size(), 200u);
    std::uint32_t expected = 1;
    for (const CurvePoint& point : curve) {
        if (point.Games >= 299999) {
            EXPECT_EQ(point.Games, 299999u);  // the stretch's end, where the shown games take over
            break;
        }
        ASSERT_EQ(point.Games, expected);
        expected = std::max(NextCurveGame(expected), NextSilentCurveGame(expected));
    }
    const CountedGames& last = record->Recorder().Last();
    EXPECT_EQ(curve.back().Games, static_cast<std::uint32_t>(last.GamesPlayed));
    EXPECT_DOUBLE_EQ(curve.back().Average, static_cast<double>(last.NetTotal) / last.GamesPlayed);
    EXPECT_EQ(record->Recorder().SilentGames(), 299999u);
}

TEST(RecordTest, ThePagesTableIsTheTableANativeRunWrites) {
    const std::filesystem::path folder = TestFolder("record-table");
    LaunchOptions options;
    options.Seed = 12;
    options.ProgramWords = {"PRECALC", "5000", "EINSATZ", "350"};
    const std::string script = "x +900 CtrlBreak";

    const std::unique_ptr<RunRecord> page = RunRecord::ForPage(options);
    HeadlessHost pageHost(ParseKeyScript(script));
    pageHost.Record = page.get();
    Machine pageMachine(pageHost);
    RunProgramOn(pageMachine, options);

    options.CsvPath = (folder / "table.csv").string();
    options.ReportPath = (folder / "report.html").string();
    HeadlessHost nativeHost(ParseKeyScript(script));
    Machine nativeMachine(nativeHost);
    EXPECT_EQ(RunRecordedProgramOn(nativeMachine, nativeHost, options), 255);

    EXPECT_EQ(page->Table(), ReadText(folder / "table.csv"));
    EXPECT_GT(page->Recorder().ShownGames(), 800u);
}

TEST(RecordTest, NativeRunsStopTheSilentGamesOnlyForAReport) {
    LaunchOptions options;
    options.CsvPath = "unused.csv";
    RunRecord tableOnly(options);
    EXPECT_EQ(tableOnly.SilentGamesBeforeStop(), NoSilentStop);
    options.ReportPath = "unused.html";
    RunRecord withReport(options);
    EXPECT_EQ(withReport.SilentGamesBeforeStop(), 1u);  // game 1 is the curve's first point
    EXPECT_EQ(RunRecord::ForPage(LaunchOptions{})->SilentGamesBeforeStop(), 1u);
}

TEST(RecordTest, RowsAreTheLogLineAndTheHeaderInGermanNotationTheAmountsQuoted) {
    struct Case {
        std::int32_t Game;
        unsigned Heads;
        std::int32_t Net;
        std::string_view Row;
    };
    const Case cases[] = {
        {1, 0, -400, "1;1;0;\"1,00\";\"-4,00\";\"-4,00\";Zahl\r\n"},
        {12, 2, -2700, "12;3;2;\"4,00\";\"-27,00\";\"-2,25\";Kopf Kopf Zahl\r\n"},
        {3, 8, 24600, "3;9;8;\"256,00\";\"246,00\";\"82,00\";Kopf Kopf Kopf Kopf Kopf Kopf Kopf Kopf Zahl\r\n"},
        {1000, 0, -4, "1000;1;0;\"1,00\";\"-0,04\";\"-0,00\";Zahl\r\n"},  // the header's "-0.00"
        // Past the counter's wrap the log writes the number as the register holds it; the average
        // divides by the games counted.
        {std::numeric_limits<std::int32_t>::min(), 1, 2147483647, "-2147483648;2;1;\"2,00\";\"21474836,47\";\"0,01\";Kopf Zahl\r\n"},
    };
    for (const Case& c : cases) {
        std::string row;
        AppendCsvRow(row, c.Game, c.Heads, c.Net);
        EXPECT_EQ(row, c.Row);
    }
}

TEST(RecordTest, FieldsAreQuotedAsRfc4180Says) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Kopf Zahl", "Kopf Zahl"},
        {"a;b", "\"a;b\""},
        {"sagt \"Kopf\"", "\"sagt \"\"Kopf\"\"\""},
        {"zwei\r\nZeilen", "\"zwei\r\nZeilen\""},
    };
    for (const auto& [field, quoted] : cases) EXPECT_EQ(CsvField(field), quoted);
    EXPECT_EQ(CsvHead(), "\xEF\xBB\xBFSpiel;Würfe;Köpfe;Gewinn (DM);Gesamtgewinn (DM);Durchschn. Gewinn (DM);"
                         "Würfe als Text\r\n");
}

TEST(RecordTest, GermanNumbersRoundAsTheScreen) {
    EXPECT_EQ(GermanMoney(-0.4), "-0,00");
    EXPECT_EQ(GermanMoney(25600), "256,00");
    EXPECT_EQ(GermanMoney(-123456789), "-1234567,89");  // no thousands separator
    EXPECT_EQ(GermanFixed(0.125, 2), "0,13");
    for (const std::int64_t pfennig : {0LL, 5LL, -5LL, 100LL, -99LL, 25600LL, -2147483648LL, 2147483647LL}) {
        std::string whole;
        AppendGermanPfennig(whole, pfennig);
        EXPECT_EQ(whole, GermanMoney(static_cast<double>(pfennig))) << pfennig;
    }
    EXPECT_EQ(GermanFixed(1.0 / 256, 4), "0,0039");
}

TEST(RecordTest, TheTablesQuickAveragesAreTheHeadersDigits) {
    // Averages as the games make them, halves of a Pfennig among them (net 1 over 2 games, 3 over 200).
    std::uint64_t state = 88172645463325252ull;
    for (int i = 0; i < 200000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const auto games = static_cast<std::uint32_t>(1 + state % (i % 2 == 0 ? 400 : 4000000));
        const auto net = static_cast<std::int32_t>(static_cast<std::int64_t>(state >> 20) % 200000000 - 100000000) /
                         (i % 3 == 0 ? 1000 : 1);
        const double average = AverageOf(net, games);
        std::string quick;
        AppendGermanMoney(quick, average);
        ASSERT_EQ(quick, GermanMoney(average)) << net << " / " << games;
    }
    for (const double half : {0.5, -0.5, 1.5, 2.005, -1234.5, 0.499999, 9999999.5, 1e8 + 0.25}) {
        std::string quick;
        AppendGermanMoney(quick, half);
        EXPECT_EQ(quick, GermanMoney(half)) << half;
    }
}

TEST(RecordTest, Base64AsRfc4648) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(Base64(bytes), text);
}

TEST(RecordTest, ThePagesTableStopsAtItsLimitAndTheReportSaysWhatItLeavesOut) {
    GameRecorder recorder(3);
    std::int32_t net = 0;
    for (std::int32_t game = 1; game <= 5; ++game) {
        net -= 400;
        recorder.Count(Shown(game, 0, net));
    }
    EXPECT_EQ(recorder.KeptHeads().size(), 3u);
    EXPECT_EQ(recorder.ShownGames(), 5u);
    RunFacts facts;
    facts.Table = {TableFacts::Kind::Page, 3, {}};
    const std::string report = ReportHtml(recorder, facts);
    EXPECT_NE(report.find("die ersten 3 der 5 gezeigten Spiele; die übrigen 2"), std::string::npos);
    EXPECT_NE(report.find("id=\"games\">5<"), std::string::npos);
}

TEST(RecordTest, TheReportSaysTheTablesWinIsThePayoutAndItsTotalTheNet) {
    GameRecorder recorder(0);
    recorder.Count(Shown(1, 2, 400 - 500));
    for (const std::uint16_t stake : {std::uint16_t{500}, std::uint16_t{0}}) {
        RunFacts facts;
        facts.Stake = stake;
        facts.Table = {TableFacts::Kind::File, 1, {}};
        const std::string report = ReportHtml(recorder, facts);
        EXPECT_NE(report.find("„Gewinn (DM)“ ist die Auszahlung des Spiels vor dem Einsatz"), std::string::npos);
        EXPECT_NE(report.find(stake != 0 ? "die Summe der Spalte „Gewinn (DM)“ ist nicht der Gesamtgewinn."
                                         : "bei einem Einsatz von 0,00 DM ist die Summe der Spalte „Gewinn (DM)“ der Gesamtgewinn."),
                  std::string::npos)
            << stake;
    }
}

TEST(RecordTest, TheReportsWordsOnTheTableHoldForEveryTable) {
    GameRecorder recorder(0);
    for (std::int32_t game = 1; game <= static_cast<std::int32_t>(SheetGameRows) + 2; ++game) recorder.Count(Shown(game, 0, -400 * game));
    struct Case {
        TableFacts Table;
        std::string_view Said;
        bool SheetsRows;  // whether it says that a spreadsheet shows only the first games
    };
    const Case cases[] = {
        {{TableFacts::Kind::None, 0, {}}, "keine Tabelle (CSV) geschrieben", false},
        {{TableFacts::Kind::File, SheetGameRows + 2, {}}, "jedes der 1048577 gezeigten Spiele", true},
        {{TableFacts::Kind::File, 17, "war der Datenträger voll"}, "nur die ersten 17 der 1048577 gezeigten Spiele", false},
        {{TableFacts::Kind::Page, SheetGameRows, {}}, "die ersten 1048575 der 1048577 gezeigten Spiele; die übrigen 2", false},
    };
    for (const Case& c : cases) {
        const std::string note = TableNoteHtml(recorder, c.Table);
        EXPECT_NE(note.find(c.Said), std::string::npos) << note;
        EXPECT_EQ(note.find("nur die ersten 1048575") != std::string::npos, c.SheetsRows) << note;
        EXPECT_EQ(note.find("jedes der") != std::string::npos, c.Table.Where == TableFacts::Kind::File && c.Table.CutReason.empty()) << note;
    }
}

TEST(RecordTest, TheReportsWordsOnTheTableAreRightForNoneOrOneGame) {
    GameRecorder none(0);
    EXPECT_NE(TableNoteHtml(none, {TableFacts::Kind::File, 0, {}}).find("nur ihre Kopfzeile: es wurde kein Spiel gezeigt"),
              std::string::npos);
    CountedGames silent = Shown(1, 0, -400);
    silent.Silent = true;
    silent.Histogram[0] = 1;
    GameRecorder one(0);
    one.Count(silent);
    one.Count(Shown(2, 1, -700));
    const std::string whole = TableNoteHtml(one, {TableFacts::Kind::File, 1, {}});
    EXPECT_NE(whole.find("enthält das eine gezeigte Spiel in einer Zeile."), std::string::npos) << whole;
    EXPECT_NE(whole.find("Das eine stille Spiel ist keine Zeile."), std::string::npos) << whole;
    GameRecorder two(0);
    two.Count(Shown(1, 0, -400));
    two.Count(Shown(2, 0, -800));
    EXPECT_NE(TableNoteHtml(two, {TableFacts::Kind::File, 0, "war der Datenträger voll"})
                  .find("enthält keines der 2 gezeigten Spiele: schon vor dem ersten war der Datenträger voll."),
              std::string::npos);
    EXPECT_NE(TableNoteHtml(two, {TableFacts::Kind::File, 1, "war der Datenträger voll"})
                  .find("nur das erste der 2 gezeigten Spiele, in einer ganzen Zeile: danach war"),
              std::string::npos);
}

TEST(RecordTest, AReportBeforeAnyGameHasNoCurveAndNoFaultyFigures) {
    const std::string report = ReportHtml(GameRecorder(0), RunFacts{});
    EXPECT_NE(report.find("Noch kein Spiel"), std::string::npos);
    EXPECT_NE(report.find("die Titelseite wurde nicht verlassen"), std::string::npos);
    EXPECT_EQ(report.find("nan"), std::string::npos);
    EXPECT_EQ(report.find("inf"), std::string::npos);
}

TEST(RecordTest, PortableLogarithmsAgreeWithTheLibrarysFarBeyondWhatAPictureShows) {
    for (const double value : {1.0, 2.0, 9.999, 10.0, 87.0, 12345.678, 1e6, 2147483648.0, 4294967295.0, 0.001}) {
        EXPECT_NEAR(PortableLog10(value), std::log10(value), 1e-15 * std::max(1.0, std::fabs(std::log10(value)))) << value;
    }
    for (const double exponent : {0.0, 0.5, 1.0, 3.7, 9.63, -2.5}) {
        EXPECT_NEAR(PortableExp10(exponent) / std::pow(10.0, exponent), 1.0, 1e-14) << exponent;
    }
    for (const double value : {1.0, 2.0, 10.0, 0.25, 87.0, 106077.0, 4294967295.0, 1e-7}) {
        EXPECT_NEAR(PortableSqrt(value) / std::sqrt(value), 1.0, 1e-15) << value;
    }
}

TEST(RecordTest, AReportSaysWhereTheNetTotalHasLeftTheProgramsRangeAndGivesTheTrueOne) {
    // 40 000 games of 1x at a stake of 655,35 DM: the true net total is -40 000 x 654,35 DM, which the
    // program's 32 bits hold only from its other end.
    CountedGames games = Shown(40000, 0, 0);
    games.Stake = 65535;
    games.Histogram[0] = 40000;
    const std::int64_t trueTotal = -40000LL * 65435;
    games.NetTotal = static_cast<std::int32_t>(static_cast<std::uint32_t>(trueTotal));
    GameRecorder recorder(0);
    recorder.Count(games);
    RunFacts facts;
    facts.Stake = 65535;
    EXPECT_NE(ReportHtml(recorder, facts).find("gerechnet beträgt er -26174000,00 DM, je Spiel -654,35 DM."),
              std::string::npos);

    games.Stake = 500;
    games.NetTotal = -40000 * 400;
    GameRecorder inRange(0);
    inRange.Count(games);
    EXPECT_EQ(ReportHtml(inRange, RunFacts{}).find("id=\"range\""), std::string::npos);
}
