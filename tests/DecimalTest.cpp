/*
 * Checks how command-line words are cut apart and how a word becomes a 32-bit number.
 * DecimalToInteger reports a 1-based error position, with 0 for success, and a rejected text
 * yields the value 0. Words are limited to 255 bytes, and both parts are tested at that length.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/Console.h"
#include "platform/Parameters.h"

namespace {

struct DecimalCase {
    const char* Input;
    std::int32_t Value;
    int ErrorPosition;
};

TEST(DecimalTest, AcceptedAndRejectedValueTexts) {
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    // Hexadecimal texts may use all 32 bits and are then read as signed: $FFFFFFFF is -1, and with
    // a minus in front 1. Decimal ones must stay in the signed range. In 99999999999 the first
    // nine digits still fit, so the tenth is the one reported.
    const DecimalCase cases[] = {
        {"0", 0, 0},
        {"1000", 1000, 0},
        {"+0500", 500, 0},
        {"-1", -1, 0},
        {"-0", 0, 0},
        {"2147483647", 2147483647, 0},
        {"-2147483648", Min, 0},
        {"0000000000000002147483647", 2147483647, 0},
        {"$1F4", 500, 0},
        {"$1f4", 500, 0},
        {"$aBcD", 0xABCD, 0},
        {"+$10", 16, 0},
        {"-$1F4", -500, 0},
        {"$7FFFFFFF", 2147483647, 0},
        {"$80000000", Min, 0},
        {"$FFFFFFFF", -1, 0},
        {"-$80000000", Min, 0},
        {"-$FFFFFFFF", 1, 0},
        {"$0000000000FF", 255, 0},
        // Rejected: the position of the first offending character.
        {"", 0, 1},
        {"5.00", 0, 2},
        {"12a", 0, 3},
        {"1-", 0, 2},
        {"--1", 0, 2},
        {"+-1", 0, 2},
        {" 5", 0, 1},
        {"5 ", 0, 2},
        {"0x10", 0, 2},
        {"1$", 0, 2},
        {"$-5", 0, 2},
        {"$G", 0, 2},
        {"$1F4G", 0, 5},
        {"\x81", 0, 1},
        {"1e3", 0, 2},
        // Nothing where the first digit belongs: the position just past the text.
        {"-", 0, 2},
        {"+", 0, 2},
        {"$", 0, 2},
        {"-$", 0, 3},
        // Out of range: the digit that takes the value past the limit.
        {"2147483648", 0, 10},
        {"-2147483649", 0, 11},
        {"99999999999", 0, 10},
        {"+21474836470", 0, 12},
        {"$100000000", 0, 10},
        {"-$123456789", 0, 11},
        {"00000$1", 0, 6},
    };
    for (const DecimalCase& c : cases) {
        const DecimalResult result = DecimalToInteger(TextOfBytes(c.Input));
        EXPECT_EQ(result.ErrorPosition, c.ErrorPosition) << '"' << c.Input << '"';
        EXPECT_EQ(result.Value, c.Value) << '"' << c.Input << '"';
    }
}

TEST(DecimalTest, LongestWordOfLeadingZeros) {
    // 254 zeros and the 7 make 255 characters; leading zeros must not count towards overflow.
    const DecimalResult result = DecimalToInteger(TextOfBytes(std::string(254, '0') + "7"));
    EXPECT_EQ(result.ErrorPosition, 0);
    EXPECT_EQ(result.Value, 7);
}

std::vector<std::string> Words(std::string_view commandTail) {
    std::vector<std::string> words;
    // The strings copy the bytes, because the Text objects are gone once the loop ends.
    for (const Text& word : SplitCommandLine(commandTail)) words.emplace_back(word.View());
    return words;
}

TEST(CommandLineTest, WordsAreSplitAtRunsOfControlCharactersAndBlanks) {
    using W = std::vector<std::string>;
    EXPECT_EQ(Words(""), W{});
    EXPECT_EQ(Words(" \t\r\n"), W{});
    EXPECT_EQ(Words("SCOPE"), W{"SCOPE"});
    EXPECT_EQ(Words("  einsatz   1000 "), (W{"einsatz", "1000"}));
    // The length 7 is given because the text contains a zero byte. Bytes up to 0x20 separate
    // words, but 0x7F does not. The literal is broken after \x1f so that the following c is not
    // read as another hex digit.
    EXPECT_EQ(Words(std::string_view("a\0b\x1f" "c\x7f" "d", 7)), (W{"a", "b", "c\x7f" "d"}));
    EXPECT_EQ(Words("\"STAT 3\""), (W{"\"STAT", "3\""}));  // quotes mean nothing
    // Bytes from 0x80 up belong to words; compared as signed characters they would be negative and
    // pass for separators.
    EXPECT_EQ(Words("gr\x81\xE1 \xFF"), (W{"gr\x81\xE1", "\xFF"}));
}

TEST(CommandLineTest, LongWordsKeepTheirFirst255Bytes) {
    const std::string longWord = std::string(200, 'a') + std::string(200, 'b');
    const std::vector<Text> words = SplitCommandLine(longWord + " WAIT");
    // The 145 bytes cut off the first word must not turn up as a word of their own.
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].View(), longWord.substr(0, 255));
    EXPECT_EQ(words[1].View(), "WAIT");
}

}  // namespace
