#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/Options.h"
#include "game/State.h"
#include "tests/TestHost.h"

namespace {

std::string Describe(const SettingsRecord& s) {
    std::ostringstream out;
    out << "Stake " << s.Stake << ", ScopeOn " << int{s.ScopeOn} << ", Precalc " << s.Precalc << ", DelayMs "
        << s.DelayMs << ", WaitOn " << int{s.WaitOn} << ", PageOn " << int{s.PageOn} << ", StatMode "
        << int{s.StatMode} << ", SmoothOn " << int{s.SmoothOn};
    return out.str();
}

// The settings after reading a command line made of these words.
SettingsRecord SettingsFor(const std::vector<std::string>& words) {
    TestMachine t;
    t.Pc.SetCommandLine(words);
    ParseOptions();
    return Settings;
}

struct OptionCase {
    std::vector<std::string> Words;
    SettingsRecord Expected;
};

TEST(OptionsTest, CommandLines) {
    const OptionCase cases[] = {
        {{}, {}},
        {{"scope"}, {.ScopeOn = 1}},
        {{"Scope"}, {.ScopeOn = 1}},
        {{"SCOPE"}, {.ScopeOn = 1}},
        {{"-SCOPE"}, {}},
        {{"/SCOPE"}, {}},
        {{"SCOPE=1"}, {}},
        {{"SCOPES"}, {}},
        {{"SCOP"}, {}},
        {{"EINSATZ", "1000"}, {.Stake = 1000}},
        {{"EINSATZ"}, {.Stake = 0}},
        {{"EINSATZ", "5.00"}, {.Stake = 0}},
        {{"EINSATZ", "65536"}, {.Stake = 0}},
        {{"EINSATZ", "70000"}, {.Stake = 4464}},
        {{"EINSATZ", "-1"}, {.Stake = 65535}},
        {{"EINSATZ", "$1F4"}, {.Stake = 500}},
        {{"EINSATZ", "+0500"}, {.Stake = 500}},
        {{"einsatz", "1000", "EINSATZ"}, {.Stake = 0}},
        {{"DELAY", "70000"}, {.DelayMs = 4464}},
        {{"delay", "$FFFF"}, {.DelayMs = 65535}},
        {{"STAT", "7"}, {.StatMode = 7}},
        {{"STAT", "261"}, {.StatMode = 5}},
        {{"STAT", "-1"}, {.StatMode = 255}},
        {{"STAT", "2", "WAIT", "STAT", "4"}, {.WaitOn = 1, .StatMode = 4}},
        {{"PRECALC", "1000"}, {.Precalc = 1000}},
        {{"PRECALC", "99999999999"}, {.Precalc = 0}},
        {{"PRECALC", "-5"}, {.Precalc = -5}},
        {{"PRECALC", "2147483647"}, {.Precalc = 2147483647}},
        {{"PRECALC", "STAT", "3"}, {.Precalc = 0, .StatMode = 3}},
        {{"WAIT", "WAIT"}, {.WaitOn = 1}},
        {{"page", "smooth", "Wait", "sCoPe"}, {.ScopeOn = 1, .WaitOn = 1, .PageOn = 1, .SmoothOn = 1}},
        // A value word that is a keyword too: "PAGE" is rejected as a delay and then sets its flag.
        {{"DELAY", "PAGE"}, {.DelayMs = 0, .PageOn = 1}},
        // Only ASCII letters change case: "EINSATZ" written with a code page 437 letter stays unknown.
        {{"EINS\x8E" "TZ", "1000"}, {}},
        {{"STAT 3"}, {.StatMode = 3}},  // blanks inside an argument still separate words
    };
    for (const OptionCase& c : cases) {
        std::string words;
        for (const std::string& word : c.Words) words += " [" + word + "]";
        EXPECT_EQ(Describe(SettingsFor(c.Words)), Describe(c.Expected)) << "words:" << words;
    }
}

TEST(OptionsTest, UpperCaseChangesOnlyAsciiLetters) {
    const Text word = TextOfBytes("az AZ `{@[ 09 gr\x81\xE1 \x84\x94");
    const Text upper = UpperCase(word);
    EXPECT_EQ(upper.View(), "AZ AZ `{@[ 09 GR\x81\xE1 \x84\x94");
    EXPECT_EQ(word.View(), "az AZ `{@[ 09 gr\x81\xE1 \x84\x94");
    EXPECT_EQ(UpperCase(Cp437("Würfe")), Cp437("WüRFE"));

    Text full;
    for (std::size_t i = 0; i < Text::Capacity; ++i) full.Append('q');
    EXPECT_EQ(UpperCase(full).Length, Text::Capacity);
    EXPECT_EQ(UpperCase(full)[254], 'Q');
}

}  // namespace
