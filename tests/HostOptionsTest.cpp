// The host's own words, which never reach the program.

#include <gtest/gtest.h>

#include "frontend/HostOptions.h"

#include <algorithm>

// Passes word lists to ParseHostWords and checks the HostCommand it returns. An empty Error means
// the words were accepted, and Choice and Options then hold what they set. Every call starts from
// its own list, so no test depends on another. The last test also calls CountingThreads, where a
// cap meets the processors of the machine running the test.
TEST(HostOptionsTest, HostWordsAreTakenOutAndTheRestGoToTheProgram) {
    // Host and program words are interleaved on purpose: what is left must keep its order, and
    // -SCOPE with its single dash belongs to the program. The seed is 2^32 - 1, the largest that
    // fits 32 bits.
    const HostCommand command = ParseHostWords({"--headless", "STAT", "--seed=4294967295", "-SCOPE", "4", "--machine=ega-8086"});
    ASSERT_TRUE(command.Error.empty()) << command.Error;
    EXPECT_EQ(command.Choice, FrontEnd::Headless);
    EXPECT_EQ(command.Options.Seed, 4294967295u);
    EXPECT_FALSE(command.Options.Kind.HasVga);
    EXPECT_EQ(command.Options.Kind.ProcessorClass, 0);
    EXPECT_EQ(command.Options.ProgramWords, (std::vector<std::string>{"STAT", "-SCOPE", "4"}));
}

TEST(HostOptionsTest, Choices) {
    struct Case {
        std::vector<std::string> Words;
        FrontEnd Choice;
        ColourDepth Colours;
    };
    // A later word overrides an earlier one: --terminal followed by --window ends as Window. Both
    // spellings set the same field, so --colours=256 and then --colors=auto gives Auto.
    const Case cases[] = {
        {{}, FrontEnd::Best, ColourDepth::Auto},
        {{"--terminal", "--colours=256"}, FrontEnd::Terminal, ColourDepth::Palette256},
        {{"--window", "--colours=none"}, FrontEnd::Window, ColourDepth::None},
        {{"--terminal", "--colours=truecolour", "--window"}, FrontEnd::Window, ColourDepth::TrueColour},
        {{"--colors=none"}, FrontEnd::Best, ColourDepth::None},
        {{"--colors=truecolor"}, FrontEnd::Best, ColourDepth::TrueColour},
        {{"--colours=256", "--colors=auto"}, FrontEnd::Best, ColourDepth::Auto},
    };
    for (const Case& c : cases) {
        const HostCommand command = ParseHostWords(c.Words);
        EXPECT_TRUE(command.Error.empty()) << command.Error;
        EXPECT_EQ(command.Choice, c.Choice);
        EXPECT_EQ(command.Options.Colours, c.Colours);
    }
    EXPECT_TRUE(ParseHostWords({"--help"}).ShowHelp);
    EXPECT_TRUE(ParseHostWords({"--version"}).ShowVersion);
}

TEST(HostOptionsTest, UnknownOrMalformedWordsAreErrors) {
    // Several entries sit just past a limit: seed 4294967296 is 2^32, and 4097 threads is one
    // above the 4096 accepted further down. --keys=x is refused here because --headless is absent;
    // the check after the loop supplies both.
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--seed=4294967296"}, {"--seed=-1"}, {"--seed="}, {"--seed=12x"}, {"--seed"},
             {"--machine=vga"}, {"--colours=16"}, {"--colors=16"}, {"--colors"}, {"--colour=none"}, {"--help=1"}, {"--keys=x"}, {"--"},
             {"--threads=0"}, {"--threads=-1"}, {"--threads="}, {"--threads"}, {"--threads=2x"}, {"--threads=4097"},
             {"--threads=99999999999"}, {"--threads= 2"}}) {
        EXPECT_FALSE(ParseHostWords(words).Error.empty()) << words[0];
    }
    EXPECT_TRUE(ParseHostWords({"--headless", "--keys=x Esc"}).Error.empty());
}

// --threads caps the threads that count silent games; the processors the process may use are the limit.
TEST(HostOptionsTest, ThreadsAreACapOnTheProcessorsAllowed) {
    EXPECT_EQ(ParseHostWords({}).Options.ThreadCap, 0u);
    EXPECT_EQ(ParseHostWords({"--threads=1"}).Options.ThreadCap, 1u);
    EXPECT_EQ(ParseHostWords({"--threads=4096"}).Options.ThreadCap, 4096u);
    // A cap of 0 means no cap, so this is the full count for the current machine, and the checks
    // below are relative to it. With one processor a cap of 2 still gives 1; with eight it gives
    // 2.
    const unsigned all = CountingThreads(0);
    EXPECT_GE(all, 1u);
    EXPECT_EQ(CountingThreads(1), 1u);
    EXPECT_EQ(CountingThreads(4096), all);
    EXPECT_EQ(CountingThreads(2), std::min(all, 2u));
}
