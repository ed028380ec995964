// The class's pooling as teachers and pupils hand it things: the stake most runs share, a run counted
// once however it comes, labels that stay text with any character in them, a class file in Windows-1252,
// comments, and what the report says of the runs it pooled.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson/class/ClassPool.h"
#include "lesson/class/ClassReport.h"
#include "lesson/run/CsvTable.h"
#include "lesson/run/ResultCode.h"
#include "lesson/shared/TextEncoding.h"
#include "game/State.h"

namespace {

std::string CodeOf(std::uint32_t seed, std::uint16_t stake = 500, std::uint32_t shown = 300) {
    ResultCode code;
    code.Seed = seed;
    code.Stake = stake;
    code.ShownGames = shown;
    return ResultCodeText(code);
}

// The program's table of games of these heads, at a stake of 5,00 DM.
std::string TableOf(const std::vector<unsigned>& heads) {
    std::string table = CsvHead();
    std::int32_t net = 0;
    std::int32_t game = 0;
    for (const unsigned h : heads) {
        net += WinOf(h) - 500;
        AppendCsvRow(table, ++game, h, net);
    }
    return table;
}

// The table a pupil's run would write: its code replayed, its games as rows.
std::string TableOfCode(const std::string& code) {
    ClassPool one;
    one.AddLines(code);
    const ReplayedRun& run = one.Runs().front().Run;
    // A replay keeps no heads; the rows are made again from the net at every game of the grid, which
    // holds every game of a run this short.
    std::vector<unsigned> heads;
    std::int64_t before = 0;
    for (const std::int64_t net : run.GridNet) {
        unsigned h = 0;
        while (h < 8 && WinOf(h) - 500 != net - before) ++h;
        heads.push_back(h);
        before = net;
    }
    return TableOf(heads);
}

std::vector<std::string> Labels(const ClassPool& pool) {
    std::vector<std::string> labels;
    for (const ClassRun& run : pool.Runs()) labels.push_back(run.Label);
    return labels;
}

}  // namespace

TEST(ClassPoolTest, TheClassStakeIsTheOneMostRunsShareAndTheOthersAreNamed) {
    struct Case {
        const char* What;
        std::vector<std::uint16_t> Stakes;  // a line each
        std::vector<std::string> Pooled;
        std::vector<std::string> Named;  // the problems' beginnings
    };
    const std::vector<Case> cases = {
        {"one stake of 0 on the first line", {0, 500, 500, 500}, {"P2", "P3", "P4"},
         {"Zeile 1 (P1): Einsatz 0,00 DM, nicht 5,00 DM wie die meisten Läufe (3 von 4)"}},
        {"one odd stake last", {500, 500, 1000}, {"P1", "P2"}, {"Zeile 3 (P3): Einsatz 10,00 DM, nicht 5,00 DM wie die meisten"}},
        {"as many of two: the first's", {300, 500, 500, 300}, {"P1", "P4"},
         {"Zeile 2 (P2): Einsatz 5,00 DM, nicht 3,00 DM wie 2 von 4 Läufen", "Zeile 3 (P3): Einsatz 5,00 DM"}},
        {"the most of three stakes", {0, 700, 700, 900}, {"P2", "P3"}, {"Zeile 1 (P1): Einsatz 0,00 DM", "Zeile 4 (P4): Einsatz 9,00 DM"}},
    };
    for (const Case& c : cases) {
        std::string lines;
        for (std::size_t i = 0; i < c.Stakes.size(); ++i)
            lines += "P" + std::to_string(i + 1) + ": " + CodeOf(static_cast<std::uint32_t>(100 + i), c.Stakes[i]) + "\n";
        ClassPool pool;
        pool.AddLines(lines);
        EXPECT_EQ(Labels(pool), c.Pooled) << c.What;
        ASSERT_EQ(pool.Problems().size(), c.Named.size()) << c.What;
        for (std::size_t i = 0; i < c.Named.size(); ++i)
            EXPECT_EQ(pool.Problems()[i].rfind(c.Named[i], 0), 0u) << c.What << ": " << pool.Problems()[i];
    }
    // A seed given again is the same run and counts once: three copies of one odd code outweigh nothing.
    ClassPool copies;
    const std::string odd = CodeOf(9, 0);
    copies.AddLines("A: " + odd + "\nB: " + odd + "\nC: " + odd + "\nD: " + CodeOf(10) + "\nE: " + CodeOf(11) + "\n");
    EXPECT_EQ(Labels(copies), (std::vector<std::string>{"D", "E"}));
    ASSERT_EQ(copies.Problems().size(), 3u);
    EXPECT_EQ(copies.Problems()[0].rfind("Zeile 1 (A): Einsatz 0,00 DM, nicht 5,00 DM wie die meisten Läufe (2 von 3)", 0), 0u)
        << copies.Problems()[0];
    // A table's stake counts as a code's.
    ClassPool mixed;
    mixed.AddLines("Null: " + CodeOf(1, 0) + "\n");
    mixed.AddTable("a.csv", TableOf({0, 1, 2}));
    mixed.AddTable("b.csv", TableOf({2, 1, 0}));
    EXPECT_EQ(Labels(mixed), (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(mixed.Problems().size(), 1u);
    EXPECT_EQ(mixed.Problems()[0].rfind("Zeile 1 (Null): Einsatz 0,00 DM, nicht 5,00 DM wie die meisten Läufe (2 von 3)", 0), 0u);
}

TEST(ClassPoolTest, ARunCountsOnceHoweverItComes) {
    const std::string anna = CodeOf(7, 500, 60);
    const std::string annaTable = TableOfCode(anna);
    struct Case {
        const char* What;
        std::string Lines;
        std::vector<std::pair<std::string, std::string>> Tables;
        std::vector<std::string> Pooled;
        std::vector<std::string> Named;
    };
    const std::vector<Case> cases = {
        {"a code and the same run's table", "Anna: " + anna, {{"anna.csv", annaTable}}, {"Anna"},
         {"anna.csv: dieselben Spiele wie Zeile 1 (Anna)"}},
        {"one table under two names", "", {{"anna.csv", annaTable}, {"kopie.csv", annaTable}}, {"anna"},
         {"kopie.csv: dieselben Spiele wie anna.csv"}},
        {"the table named and left out wherever it comes", "", {{"anna.csv", annaTable}}, {"Anna"},
         {"anna.csv: dieselben Spiele wie Zeile 1 (Anna)"}},
        {"a code's seed twice", "Anna: " + anna + "\nAnna2: " + CodeOf(7, 500, 30), {}, {"Anna"},
         {"Zeile 2 (Anna2): derselbe Startwert wie Zeile 1 (Anna)"}},
        {"tables alike in all but their last game are two runs", "", {{"a.csv", TableOf({0, 1, 2})}, {"b.csv", TableOf({0, 1, 3})}},
         {"a", "b"}, {}},
        // The same run saved at two moments: a table of its first games beside its code, or two tables.
        {"a table of a code's first games", "Anna: " + CodeOf(7, 500, 300), {{"anna.csv", annaTable}}, {"Anna"},
         {"anna.csv: dieselben ersten 60 Spiele wie Zeile 1 (Anna): derselbe Lauf, zu einer anderen Zeit gesichert"}},
        {"a code of a table's first games", "Anna: " + CodeOf(7, 500, 30), {{"anna.csv", annaTable}}, {"Anna"},
         {"anna.csv: dieselben ersten 30 Spiele wie Zeile 1 (Anna)"}},
        {"a table of another's first games", "", {{"anna.csv", annaTable}, {"anfang.csv", TableOfCode(CodeOf(7, 500, 25))}}, {"anna"},
         {"anfang.csv: dieselben ersten 25 Spiele wie anna.csv"}},
        {"a beginning of fewer than 20 games proves nothing", "", {{"anna.csv", annaTable}, {"kurz.csv", TableOfCode(CodeOf(7, 500, 19))}},
         {"anna", "kurz"}, {}},
        {"runs that part are two", "Anna: " + CodeOf(8, 500, 300), {{"anna.csv", annaTable}}, {"Anna", "anna"}, {}},
    };
    for (const Case& c : cases) {
        ClassPool pool;
        if (std::string(c.What).rfind("the table named", 0) == 0) {
            pool.AddTable(c.Tables[0].first, c.Tables[0].second);  // before the code
            pool.AddLines("Anna: " + anna);
        } else {
            pool.AddLines(c.Lines);
            for (const auto& [name, csv] : c.Tables) pool.AddTable(name, csv);
        }
        EXPECT_EQ(Labels(pool), c.Pooled) << c.What;
        ASSERT_EQ(pool.Problems().size(), c.Named.size()) << c.What;
        for (std::size_t i = 0; i < c.Named.size(); ++i)
            EXPECT_EQ(pool.Problems()[i].rfind(c.Named[i], 0), 0u) << c.What << ": " << pool.Problems()[i];
    }
}

TEST(ClassPoolTest, ARunFromATableIsNamedAsTakenNotReplayed) {
    // A table claims any games it likes: 1000 games all of eight heads.
    ClassPool pool;
    pool.AddLines("Anna: " + CodeOf(7));
    pool.AddTable("glueck.csv", TableOf(std::vector<unsigned>(1000, 8)));
    ASSERT_EQ(pool.Runs().size(), 2u);
    const std::string html = ClassReportHtml(pool, "heute");
    EXPECT_NE(html.find("aus ihren Ergebniscodes nachgespielt oder aus ihren Tabellen übernommen"), std::string::npos);
    EXPECT_NE(html.find("2 (davon 1 aus Tabellen übernommen, nicht nachgespielt)"), std::string::npos);
    EXPECT_NE(html.find("Aus einer Tabelle übernommen, nicht nachgespielt, ist „glueck“."), std::string::npos);
    EXPECT_NE(html.find("– (aus der Tabelle übernommen, nicht nachgespielt)"), std::string::npos);
    // Every report says what a code proves.
    ClassPool codes;
    codes.AddLines(CodeOf(7));
    const std::string plain = ClassReportHtml(codes, "heute");
    EXPECT_NE(plain.find("Ein Ergebniscode beweist, dass die Spiele seines Laufs aus seinem Startwert folgen, nicht, dass "
                         "jemand sie gespielt hat"),
              std::string::npos);
    EXPECT_EQ(plain.find("übernommen"), std::string::npos);
}

TEST(ClassPoolTest, LabelsStayTextWithAnyCharacterInThem) {
    struct Case {
        std::string Label;  // as typed before the colon
        std::string Field;  // in the class's table
        std::string Shown;  // in the report
    };
    const std::vector<Case> cases = {
        // Control characters are blanks; a formula after them still gets its apostrophe.
        {"Anna\tBerg", "Anna Berg", "Anna Berg"},
        {"\t=1+2", "'=1+2", "=1+2"},
        {"Cem\t=1+2", "Cem =1+2", "Cem =1+2"},
        {"\x01\x1B=2*3\x7F", "'=2*3", "=2*3"},
        {"Dora\xC2\x85+4", "Dora +4", "Dora +4"},
        {"\xC2\x9F-5", "'-5", "-5"},
        {"Eva\rX", "Eva X", "Eva X"},
        // The escaping that holds: quotes, separators, formulas, markup.
        {"Anna; \"die Große\"", "\"Anna; \"\"die Große\"\"\"", "Anna; &quot;die Große&quot;"},
        {"Müller, Anna", "\"Müller, Anna\"", "Müller, Anna"},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\"", "=HYPERLINK(&quot;x&quot;)"},
        {"@SUM(1)", "'@SUM(1)", "@SUM(1)"},
        {"<b>Ben</b>", "<b>Ben</b>", "&lt;b&gt;Ben&lt;/b&gt;"},
    };
    for (const Case& c : cases) {
        ClassPool pool;
        pool.AddLines(c.Label + ": " + CodeOf(3));
        ASSERT_EQ(pool.Runs().size(), 1u) << c.Label;
        const std::string table = ClassTableCsv(pool);
        EXPECT_NE(table.find("\r\n1;" + c.Field + ";300;0;"), std::string::npos) << c.Label << "\n" << table;
        EXPECT_EQ(table.find_first_of("\t\x01\x1B\x7F"), std::string::npos) << c.Label;
        EXPECT_EQ(table.find("\xC2\x85"), std::string::npos) << c.Label;
        const std::string html = ClassReportHtml(pool, "heute");
        EXPECT_NE(html.find("class=\"label\">" + c.Shown + "</th>"), std::string::npos) << c.Label;
    }
    // A table's name is its label alike.
    ClassPool named;
    named.AddTable("\t=1+2.csv", TableOf({1}));
    EXPECT_NE(ClassTableCsv(named).find("\r\n1;'=1+2;1;"), std::string::npos) << ClassTableCsv(named);
}

TEST(ClassPoolTest, AClassFileInWindows1252IsReadAsSuchAndSaidSo) {
    ClassPool pool;
    pool.AddLines("J\xFCrgen: " + CodeOf(1) + "\r\nM\xE4" "dchen \x80: " + CodeOf(2) + "\r\n");
    ASSERT_EQ(pool.Problems().size(), 0u) << pool.Problems().front();
    EXPECT_EQ(Labels(pool), (std::vector<std::string>{"Jürgen", "Mädchen €"}));
    ASSERT_EQ(pool.Notes().size(), 1u);
    EXPECT_NE(pool.Notes()[0].find("kein UTF-8"), std::string::npos);
    EXPECT_NE(pool.Notes()[0].find("Windows-1252"), std::string::npos);
    EXPECT_NE(pool.Notes()[0].find("Zeile 1 „Jürgen: " + CodeOf(1) + "“"), std::string::npos) << pool.Notes()[0];
    EXPECT_TRUE(IsUtf8(ClassTableCsv(pool)));
    EXPECT_TRUE(IsUtf8(ClassReportHtml(pool, "heute")));
    // Windows-1252's unassigned bytes are control characters, so blanks.
    ClassPool unassigned;
    unassigned.AddLines("A\x81" "B: " + CodeOf(1));
    EXPECT_EQ(Labels(unassigned), (std::vector<std::string>{"A B"}));
    // A table's row that does not follow, quoted in its problem, is quoted as text.
    std::string table = TableOf({0, 1});
    table.replace(table.find("\r\n2;") + 2, 1, "\xFC\x01");
    ClassPool latin;
    latin.AddTable("t\xE4.csv", table);
    ASSERT_EQ(latin.Problems().size(), 1u);
    EXPECT_TRUE(IsUtf8(latin.Problems()[0])) << latin.Problems()[0];
    EXPECT_EQ(latin.Problems()[0].rfind("tä.csv: Zeile 3 der Tabelle: „ü ;", 0), 0u) << latin.Problems()[0];
    // UTF-8 is taken as it is, with no note; so is a text with the byte order mark.
    ClassPool utf8;
    utf8.AddLines("\xEF\xBB\xBFJürgen: " + CodeOf(1));
    EXPECT_EQ(Labels(utf8), (std::vector<std::string>{"Jürgen"}));
    EXPECT_TRUE(utf8.Notes().empty());
}

TEST(ClassPoolTest, TheTextTellsUtf8FromWhatIsNot) {
    for (const std::string& good : {std::string("abc"), std::string("Jürgen"), std::string("€"), std::string("\xF0\x9F\x98\x80"), std::string()})
        EXPECT_TRUE(IsUtf8(good)) << good;
    for (const std::string& bad : {std::string("J\xFCrgen"), std::string("\xC3"), std::string("\xC0\xAF"), std::string("\xED\xA0\x80"),
                                   std::string("\xF4\x90\x80\x80"), std::string("\x80"), std::string("\xE2\x82")})
        EXPECT_FALSE(IsUtf8(bad));
    EXPECT_EQ(Utf8FromWindows1252("\x80\x9F\xA0\xFF"), "€Ÿ\xC2\xA0ÿ");
}

TEST(ClassPoolTest, LinesBeginningWithAHashAreComments) {
    ClassPool pool;
    pool.AddLines("# Klasse 7b, Stunde 3\n  # Ben fehlte\nAnna: " + CodeOf(1) + "\n#Cem: kein Code\n");
    EXPECT_EQ(Labels(pool), (std::vector<std::string>{"Anna"}));
    EXPECT_TRUE(pool.Problems().empty());
}

TEST(ClassPoolTest, AnAverageThatRoundsToNothingHasNoSign) {
    // One game of -1,00 DM, then games that sum to nothing: -100 Pfennig over 301 games.
    std::vector<unsigned> heads = {2};
    for (int i = 0; i < 75; ++i) heads.insert(heads.end(), {3, 2, 2, 2});
    ClassPool pool;
    pool.AddTable("null.csv", TableOf(heads));
    ASSERT_EQ(pool.Runs().size(), 1u);
    const std::string table = ClassTableCsv(pool);
    EXPECT_NE(table.find(";\"-1,00\";\"0,00\";"), std::string::npos) << table;
    EXPECT_EQ(table.find("-0,00"), std::string::npos) << table;
    const std::string html = ClassReportHtml(pool, "heute");
    EXPECT_NE(html.find(">0,00 DM<"), std::string::npos);
    EXPECT_EQ(html.find("-0,00"), std::string::npos);
    EXPECT_EQ(html.find("−0,00"), std::string::npos);
}
