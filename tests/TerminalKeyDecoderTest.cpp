/*
 * Feeds raw terminal bytes to KeyDecoder and checks the PC keys that come out: characters in code
 * page 437, scan codes for extended keys, and a few special events. Bytes go in through Feed with
 * a time stamp, Expire settles a sequence that was left unfinished, and Take hands over the
 * decoded inputs. The table test runs whole byte strings through Decode, while the later tests
 * drive the decoder step by step to check its deadline and its length limit. Time is a plain
 * argument, so nothing here really waits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/terminal/KeyDecoder.h"

namespace {

using Kind = TerminalInput::Kind;

// Takes an int so that the tables can hold plain numbers and letters; the cast also keeps codes
// above 0x7F, such as 0x81, in a single byte.
TerminalInput Char(int c) { return {Kind::Character, static_cast<std::uint8_t>(c)}; }
TerminalInput Scan(int s) { return {Kind::Extended, static_cast<std::uint8_t>(s)}; }
const TerminalInput Break{Kind::Break, 0};

// Only used for the failure message, where codes appear in decimal: Scan(0x48) reads as scan(72).
std::string Show(const std::vector<TerminalInput>& inputs) {
    std::string text;
    for (const TerminalInput& input : inputs) {
        const char* kind = input.What == Kind::Character ? "char" : input.What == Kind::Extended ? "scan" : input.What == Kind::Break ? "break" : "sync";
        text += std::string(kind) + "(" + std::to_string(input.Code) + ") ";
    }
    return text;
}

// Feeds the reads one after the other, 1 ms apart, then lets the Esc wait run out.
std::vector<TerminalInput> Decode(const std::vector<std::string>& reads) {
    KeyDecoder decoder;
    Nanos now = 0;
    for (const std::string& read : reads) {
        // The size is passed along because a read may contain a zero byte, as the ctrl-space case
        // does.
        decoder.Feed(reinterpret_cast<const std::uint8_t*>(read.data()), read.size(), now);
        now += 1'000'000;
    }
    // At this point now is already 1 ms past the last read, so this time lies beyond the deadline
    // of anything still held.
    decoder.Expire(now + KeyDecoder::EscapeWait);
    return decoder.Take();
}

// Reads holds one string per read, so a sequence split over several strings tests what the decoder
// keeps between calls to Feed.
struct KeyCase {
    std::string Name;
    std::vector<std::string> Reads;
    std::vector<TerminalInput> Expected;
};

}  // namespace

TEST(TerminalKeyDecoderTest, ByteSequencesBecomePcKeys) {
    // Some literals are written in two pieces, such as "\x1b" "0", because a hex escape would
    // otherwise swallow a following digit or a letter from a to f. In the sequences with a
    // modifier, 2 is shift, 3 is alt and 5 is ctrl. For example, the pieces of the parameter split
    // join to ESC [15;5~, which is ctrl-F5: ctrl-F1 is 0x5E, and four keys further on is 0x62.
    const KeyCase cases[] = {
        {"printable", {"aZ5 ~"}, {Char('a'), Char('Z'), Char('5'), Char(' '), Char('~')}},
        {"tab enter", {"\t\r"}, {Char(9), Char(13)}},
        {"backspace as DEL and as BS", {"\x7f\x08"}, {Char(8), Char(8)}},
        {"ctrl letters stay their codes", {"\x01\x19"}, {Char(1), Char(25)}},
        {"ctrl-c is ctrl-break", {"\x03"}, {Break}},
        {"ctrl-z suspends, between keys too", {"a\x1a", "b"}, {Char('a'), {Kind::Suspend, 0}, Char('b')}},
        {"lone esc", {"\x1b"}, {Char(27)}},
        {"esc twice", {"\x1b\x1b"}, {Char(27), Char(27)}},
        {"umlauts in utf-8 are code page 437", {"\xc3\xbc\xc3\x9f\xc3\x84"}, {Char(0x81), Char(0xE1), Char(0x8E)}},
        {"a character code page 437 lacks is dropped", {"\xe2\x82\xac" "a"}, {Char('a')}},
        {"broken utf-8 is dropped", {"\xff\x80" "b"}, {Char('b')}},
        {"cursor keys", {"\x1b[A\x1b[B\x1b[C\x1b[D"}, {Scan(0x48), Scan(0x50), Scan(0x4D), Scan(0x4B)}},
        {"cursor keys in application mode", {"\x1bOA\x1bOD"}, {Scan(0x48), Scan(0x4B)}},
        {"home end", {"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1bOH\x1b[7~\x1b[8~"}, {Scan(0x47), Scan(0x4F), Scan(0x47), Scan(0x4F), Scan(0x47), Scan(0x47), Scan(0x4F)}},
        {"ins del pgup pgdn", {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"}, {Scan(0x52), Scan(0x53), Scan(0x49), Scan(0x51)}},
        {"f1-f4 ss3", {"\x1bOP\x1bOQ\x1bOR\x1bOS"}, {Scan(0x3B), Scan(0x3C), Scan(0x3D), Scan(0x3E)}},
        {"f1-f5 vt220", {"\x1b[11~\x1b[15~"}, {Scan(0x3B), Scan(0x3F)}},
        {"f6-f12", {"\x1b[17~\x1b[21~\x1b[23~\x1b[24~"}, {Scan(0x40), Scan(0x44), Scan(0x85), Scan(0x86)}},
        {"f1-f5 linux console", {"\x1b[[A\x1b[[E"}, {Scan(0x3B), Scan(0x3F)}},
        {"a broken-off console key keeps the byte after it", {"\x1b[[\x03\x1b[[\x1b[A"}, {Break, Scan(0x48)}},
        {"shift ctrl alt f1", {"\x1b[1;2P\x1b[1;5P\x1b[1;3P"}, {Scan(0x54), Scan(0x5E), Scan(0x68)}},
        {"shift ctrl alt f10", {"\x1b[21;2~\x1b[21;5~\x1b[21;3~"}, {Scan(0x5D), Scan(0x67), Scan(0x71)}},
        {"ctrl cursor keys", {"\x1b[1;5D\x1b[1;5C\x1b[1;5F\x1b[6;5~\x1b[1;5H\x1b[5;5~"}, {Scan(0x73), Scan(0x74), Scan(0x75), Scan(0x76), Scan(0x77), Scan(0x84)}},
        {"shift cursor key is the plain key", {"\x1b[1;2A"}, {Scan(0x48)}},
        {"shift tab", {"\x1b[Z"}, {Scan(0x0F)}},
        {"alt letters digits", {"\x1bq\x1bN\x1bm\x1b" "1\x1b" "0"}, {Scan(0x10), Scan(0x31), Scan(0x32), Scan(0x78), Scan(0x81)}},
        {"keypad in application mode", {"\x1bOM\x1bOp\x1bOy\x1bOk"}, {Char(13), Char('0'), Char('9'), Char('+')}},
        {"ctrl-space", {std::string(1, '\0')}, {Scan(0x03)}},
        {"unknown sequences vanish", {"\x1b[200~x\x1b[I\x1b[?1;2c"}, {Char('x')}},
        {"synchronized output known", {"\x1b[?2026;2$y"}, {{Kind::SynchronizedOutput, 1}}},
        {"synchronized output unknown", {"\x1b[?2026;0$y"}, {{Kind::SynchronizedOutput, 0}}},
        // Split across reads: the sequence is kept until its end arrives.
        {"split after esc", {"\x1b", "[A"}, {Scan(0x48)}},
        {"split after bracket", {"\x1b[", "A"}, {Scan(0x48)}},
        {"split in the parameters", {"\x1b[1", "5", ";5", "~"}, {Scan(0x62)}},
        {"split ss3", {"\x1bO", "P"}, {Scan(0x3B)}},
        {"split utf-8", {"\xc3", "\xb6"}, {Char(0x94)}},
        {"split linux console key", {"\x1b[", "[", "B"}, {Scan(0x3C)}},
        {"keys before and after a split", {"a\x1b[", "Bb"}, {Char('a'), Scan(0x50), Char('b')}},
        // An Esc that nothing follows in time is the key; what comes after counts as typed.
        {"esc then nothing after a bracket", {"\x1b["}, {Char(27), Char('[')}},
        {"unfinished utf-8 is dropped", {"\xe2\x82"}, {}},
    };
    for (const KeyCase& c : cases) {
        // Decode makes a new decoder for each case, so bytes left over from one cannot reach the
        // next.
        const std::vector<TerminalInput> decoded = Decode(c.Reads);
        EXPECT_EQ(decoded, c.Expected) << c.Name << ": got " << Show(decoded) << ", wanted " << Show(c.Expected);
    }
}

TEST(TerminalKeyDecoderTest, LoneEscIsTheKeyOnlyAfterTheWait) {
    KeyDecoder decoder;
    const std::uint8_t esc = 0x1B;
    decoder.Feed(&esc, 1, 1'000'000);
    // The Esc is held back, as it could still be the start of a sequence.
    EXPECT_FALSE(decoder.HasInput());
    EXPECT_EQ(decoder.Deadline(), 1'000'000 + KeyDecoder::EscapeWait);
    // One nanosecond short of the deadline nothing may be released yet.
    decoder.Expire(1'000'000 + KeyDecoder::EscapeWait - 1);
    EXPECT_FALSE(decoder.HasInput());

    // More of the sequence within the wait: the wait starts again from its last byte.
    const std::uint8_t bracket = '[';
    decoder.Feed(&bracket, 1, 40'000'000);
    // This is 59 ms after the Esc but only 20 ms after the bracket.
    decoder.Expire(60'000'000);
    EXPECT_FALSE(decoder.HasInput());
    EXPECT_EQ(decoder.Deadline(), 40'000'000 + KeyDecoder::EscapeWait);
    const std::uint8_t up = 'A';
    decoder.Feed(&up, 1, 70'000'000);
    EXPECT_EQ(decoder.Take(), (std::vector<TerminalInput>{Scan(0x48)}));
    // The sequence is complete and nothing is held, so no deadline remains.
    EXPECT_EQ(decoder.Deadline(), NeverDue);

    decoder.Feed(&esc, 1, 100'000'000);
    decoder.Expire(100'000'000 + KeyDecoder::EscapeWait);
    // The cursor key is not repeated here, because the earlier Take already removed it.
    EXPECT_EQ(decoder.Take(), (std::vector<TerminalInput>{Char(27)}));
}

TEST(TerminalKeyDecoderTest, EndlessSequenceIsGivenUp) {
    KeyDecoder decoder;
    std::string bytes = "\x1b[";
    // With Esc and the bracket in front, the input is two bytes longer than LongestSequence and
    // never reaches a final byte.
    bytes += std::string(KeyDecoder::LongestSequence, '1');
    decoder.Feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 0);
    // Expire is not called, so the decoder has to give up because of the length alone.
    const std::vector<TerminalInput> decoded = decoder.Take();
    ASSERT_FALSE(decoded.empty());
    // The held Esc comes out as the key itself. Only the first input is compared, which leaves
    // open how many of the digits follow it.
    EXPECT_EQ(decoded.front(), Char(27));
    EXPECT_EQ(decoder.Deadline(), NeverDue);
}
