// The headless key script and the host that plays it.

#include <gtest/gtest.h>

#include <string>

#include "frontend/headless/HeadlessHost.h"
#include "platform/Console.h"
#include "tests/TestHost.h"

// Covers both halves of a key script: ParseKeyScript turns text into tokens with due times in
// nanoseconds, and HeadlessHost plays them to a Machine on a virtual clock. The parsing tests need
// only Tokens and Error. The last test calls KeyPending, ReadKey and Delay, which take no machine
// argument, so an InstalledMachine has to be in place first.
TEST(KeyScriptTest, TokensAndTheirTimes) {
    EXPECT_EQ(ParseKeyScript("+").Tokens.at(0).Key.Character, '+') << "a lone + is the key itself";
    const KeyScript ok = ParseKeyScript(" s +10 Esc\tF1 +5 chr=200 ext=133 CtrlBreak dump=a.bin font=f.bin shot=s.png F12 Space");
    ASSERT_TRUE(ok.Error.empty()) << ok.Error;
    // Thirteen words give eleven tokens, since the two pauses only move the due time of what
    // follows. The assertion also keeps the loop below inside the expected table.
    ASSERT_EQ(ok.Tokens.size(), 11u);
    struct Expected {
        ScriptToken::Kind Kind;
        Nanos At;
        std::uint8_t Character;
        std::uint8_t Scan;
    };
    // Pauses accumulate: +10 puts Esc and F1 at 10 ms, and +5 moves everything after them to 15
    // ms. Esc and Space carry both a character and a scan code, while F1, F12 and ext= have
    // character 0.
    const Expected expected[] = {
        {ScriptToken::Kind::Key, 0, 's', 0},         {ScriptToken::Kind::Key, 10'000'000, 27, 0x01},
        {ScriptToken::Kind::Key, 10'000'000, 0, 0x3B}, {ScriptToken::Kind::Key, 15'000'000, 200, 0},
        {ScriptToken::Kind::Key, 15'000'000, 0, 133}, {ScriptToken::Kind::CtrlBreak, 15'000'000, 0, 0},
        {ScriptToken::Kind::DumpText, 15'000'000, 0, 0}, {ScriptToken::Kind::DumpFont, 15'000'000, 0, 0},
        {ScriptToken::Kind::Screenshot, 15'000'000, 0, 0}, {ScriptToken::Kind::Key, 15'000'000, 0, 0x86},
        {ScriptToken::Kind::Key, 15'000'000, 32, 0x39},
    };
    for (std::size_t i = 0; i < ok.Tokens.size(); ++i) {
        EXPECT_EQ(ok.Tokens[i].What, expected[i].Kind) << i;
        EXPECT_EQ(ok.Tokens[i].DueAt, expected[i].At) << i;
        // For the other kinds the zeros in the table are mere fillers and are not compared.
        if (expected[i].Kind == ScriptToken::Kind::Key) {
            EXPECT_EQ(ok.Tokens[i].Key.Character, expected[i].Character) << i;
            EXPECT_EQ(ok.Tokens[i].Key.Scan, expected[i].Scan) << i;
        }
    }
    EXPECT_EQ(ok.Tokens[6].Path, "a.bin");
}

TEST(KeyScriptTest, RejectsWhatItDoesNotKnow) {
    // Names are case-sensitive, so esc fails where Esc is accepted. chr= stops at 255, and ext=
    // does not take 0.
    for (const char* bad : {"esc", "chr=256", "chr=", "ext=0", "ext=x", "dump=", "+-1", "ab", "+1x", "\xC3\xBC"}) {
        EXPECT_FALSE(ParseKeyScript(bad).Error.empty()) << bad;
    }
    EXPECT_TRUE(ParseKeyScript("").Tokens.empty());
}

// A thousand pauses of the longest kind are the most a script may wait in all; one more millisecond
// would take the virtual clock towards the end of its 64 bits and is refused.
TEST(KeyScriptTest, PausesAddUpToAtMostAThousandLongestPauses) {
    std::string longest;
    for (int i = 0; i < 1000; ++i) longest += "+1000000000 ";
    const KeyScript ok = ParseKeyScript(longest + "x");
    ASSERT_TRUE(ok.Error.empty()) << ok.Error;
    // 1000 pauses of 10^9 ms are 10^12 ms, or 10^18 ns.
    EXPECT_EQ(ok.Tokens.at(0).DueAt, 1'000'000'000'000'000'000);

    const KeyScript refused = ParseKeyScript(longest + "+1 x");
    EXPECT_TRUE(refused.Tokens.empty());
    EXPECT_NE(refused.Error.find("add up to more than"), std::string::npos) << refused.Error;

    // Ten thousand such pauses would be 10^19 ns, beyond the signed 64-bit maximum of about 9.22 *
    // 10^18, so the total must be refused before it can wrap.
    std::string far;
    for (int i = 0; i < 10'000; ++i) far += "+1000000000 ";
    EXPECT_FALSE(ParseKeyScript(far + "x").Error.empty());
}

TEST(KeyScriptTest, KeysArriveWhenTheVirtualClockReachesThem) {
    HeadlessHost host(ParseKeyScript("a +10 b +5 c"));
    Machine machine(host);
    InstalledMachine installed(machine);
    EXPECT_TRUE(KeyPending()) << "a key due at 0 is there at the first call";
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_EQ(ReadKey(), 'b') << "a key wait jumps to the next key";
    EXPECT_EQ(host.Clock, 10'000'000);
    // From 10 ms the delay leads to 13 ms, and the key check that finds nothing costs one more,
    // hence 14 ms. The next delay ends at 16 ms, past the 15 ms at which c is due.
    Delay(3);
    EXPECT_FALSE(KeyPending());
    EXPECT_EQ(host.Clock, 14'000'000);
    Delay(2);  // c falls due inside the delay
    EXPECT_TRUE(KeyPending());
    EXPECT_EQ(ReadKey(), 'c');
    // The script has no key left, so this read could never be satisfied; Run ends it and returns
    // 3.
    EXPECT_EQ(machine.Run([] { ReadKey(); }), 3);
}
