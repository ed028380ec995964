#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/State.h"
#include "platform/Cpu.h"
#include "tests/AdapterLog.h"
#include "tests/TestHost.h"
#include "vga/Canvas.h"
#include "vga/Reset.h"
#include "vga/Trace.h"

namespace {

struct TraceTest : ::testing::Test {
    TestMachine Machine;
    TraceTest() {
        ResetGraphicsState();
        OpenCanvas(49, 2, 31, 5, 1, 255);
    }

    // The dot (x, y) of the canvas in font block 1, as the display reads it.
    bool Dot(int x, int y) const {
        const std::size_t glyph = static_cast<std::size_t>((31 * (y / 16) + x / 8) % 256);
        const std::size_t line = static_cast<std::size_t>(15 - y % 16);
        return (Machine.Pc.Vga.Planes[2][0x4000 + glyph * 32 + line] & (0x80 >> (x % 8))) != 0;
    }
    // The dot rows lit in canvas column x, from the bottom.
    std::vector<int> LitRows(int x) const {
        std::vector<int> rows;
        for (int y = 0; y < 80; ++y)
            if (Dot(x, y)) rows.push_back(y);
        return rows;
    }
    void Play(std::int32_t games, std::int32_t netTotal) {
        Tally.GamesPlayed = games;
        Tally.NetTotal = netTotal;
        UpdateTrace();
    }
};

std::vector<int> ValueAndAxis(int value) {
    if (value == 0) return {40};
    return value < 0 ? std::vector<int>{value + 40, 40} : std::vector<int>{40, value + 40};
}

TEST_F(TraceTest, NewestAverageIsRoundedHalfAwayAndKeptWithinTheCanvas) {
    struct Case {
        std::int32_t Games, NetTotal;
        int Value;
    };
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {1, -35, -4},
        {1, 25, 3},
        {1, 5, 1},
        {1, -5, -1},
        {3, 1000, 33},
        {1, 0, 0},
        {7, 0, 0},
        {1, -400, -39},  // a first game that ends at once with the default stake
        {1, 394, 39},
        {1, 395, 39},
        {1, -395, -39},
        {100, 38'499, 38},
        {100, 38'500, 39},
        {100, -38'500, -39},
        {1, Max, 39},
        {1, Min, -39},
        // The counter times ten in 32 bits: wrapped to a negative divisor the sign turns ...
        {300'000'000, 1'000'000'000, -1},
        {Max, Max, -39},
        // ... and wrapped to zero (or no game at all) there is no average: the dot stays on the axis.
        {0, -400, 0},
        {0, 0, 0},
        {Min, 1000, 0},
        {Min, -1000, 0},
    };
    for (const Case& c : cases) {
        Play(c.Games, c.NetTotal);
        EXPECT_EQ(TraceHistory[247], c.Value) << c.Games << " games, " << c.NetTotal;
        EXPECT_EQ(TraceHistory[248], c.Value) << c.Games << " games, " << c.NetTotal;
        EXPECT_EQ(LitRows(247), ValueAndAxis(c.Value)) << c.Games << " games, " << c.NetTotal;
    }
}

TEST_F(TraceTest, FirstUpdateShowsAFlatAxisAndTheFirstAverageAtTheRight) {
    Play(1, -35);
    for (int x = 0; x < 247; ++x) ASSERT_EQ(LitRows(x), std::vector<int>{40}) << x;
    EXPECT_EQ(LitRows(247), (std::vector<int>{36, 40}));
    Play(2, 50);
    EXPECT_EQ(LitRows(246), (std::vector<int>{36, 40}));
    EXPECT_EQ(LitRows(247), (std::vector<int>{40, 43}));
    EXPECT_EQ(LitRows(245), std::vector<int>{40});
}

TEST_F(TraceTest, TheWholeHistoryMovesOneColumnLeftAndEveryColumnShowsOnlyItsValueAndTheAxis) {
    for (std::size_t i = 0; i < TraceHistory.size(); ++i)
        TraceHistory[i] = static_cast<std::int8_t>(static_cast<int>(i * 37 % 79) - 39);
    Play(1, 120);
    Play(1, -260);
    std::array<std::int8_t, 249> before = TraceHistory;
    Play(4, 400);
    for (std::size_t i = 0; i < 247; ++i) ASSERT_EQ(TraceHistory[i], before[i + 1]) << i;
    EXPECT_EQ(TraceHistory[248], 10);
    for (int x = 0; x < 248; ++x)
        ASSERT_EQ(LitRows(x), ValueAndAxis(TraceHistory[static_cast<std::size_t>(x)])) << x;
    EXPECT_EQ(TraceHistory[245], 12);
    EXPECT_EQ(TraceHistory[246], -26);
    EXPECT_EQ(TraceHistory[247], 10);
}

// The "s" key: the trace is off for a while (no updates), then a fresh canvas is opened.
TEST_F(TraceTest, AFreshCanvasShowsTheStoredHistoryAfterTheNextGame) {
    Play(1, -35);
    Play(1, 25);
    Play(1, 330);
    const std::array<std::int8_t, 249> stored = TraceHistory;
    SetTextMode(3);
    OpenCanvas(49, 2, 31, 5, 1, 255);
    EXPECT_EQ(TraceHistory, stored);
    Play(1, -100);
    EXPECT_EQ(LitRows(243), std::vector<int>{40});
    EXPECT_EQ(LitRows(244), (std::vector<int>{36, 40}));
    EXPECT_EQ(LitRows(245), (std::vector<int>{40, 43}));
    EXPECT_EQ(LitRows(246), (std::vector<int>{40, 73}));
    EXPECT_EQ(LitRows(247), (std::vector<int>{30, 40}));
}

TEST_F(TraceTest, OneUpdateIsOneFontBracketAndWritesNoCell) {
    std::array<std::uint8_t, 4000> page{};
    for (std::uint16_t i = 0; i < page.size(); ++i) page[i] = PeekByte(TextSegment, i);
    AdapterLog log(Machine.Pc);
    Play(1, 25);
    ASSERT_EQ(log.Writes.size(), 14u);
    for (std::size_t i = 0; i < 7; ++i) {
        const RegisterWrite& open = FontAccessRegisters[i];
        const RegisterWrite& close = TextAccessRegisters[i];
        EXPECT_EQ(log.Writes[i], (PortWrite{open.Port, static_cast<std::uint16_t>(open.Index | open.Value << 8), 16, false}));
        EXPECT_EQ(log.Writes[7 + i], (PortWrite{close.Port, static_cast<std::uint16_t>(close.Index | close.Value << 8), 16, true}));
    }
    EXPECT_TRUE(log.Calls.empty());
    for (std::uint16_t i = 0; i < page.size(); ++i) ASSERT_EQ(PeekByte(TextSegment, i), page[i]) << i;
}

// Each remapping starts at a retrace start: opening, closing and the next opening are at three
// successive retraces at the earliest, so the trace runs at most one game per two frames.
TEST_F(TraceTest, BracketOpensAndClosesAtSuccessiveRetraces) {
    AdapterLog log(Machine.Pc);
    Play(1, 25);
    Play(2, 25);
    // The moment of the status read that ended each wait, just before the bracket's first write.
    std::vector<Nanos> remaps;
    for (std::size_t write : {std::size_t{0}, std::size_t{7}, std::size_t{14}, std::size_t{21}}) {
        Nanos at = -1;
        for (const StatusRead& read : log.StatusReads)
            if (read.PortWritesBefore == write) at = read.Time;
        ASSERT_GE(at, 0) << write;
        EXPECT_EQ(DisplayTiming::NextRetraceStart(at - 1), at) << write;
        remaps.push_back(at);
    }
    for (std::size_t i = 1; i < remaps.size(); ++i)
        EXPECT_GE(remaps[i], DisplayTiming::NextRetraceStart(remaps[i - 1])) << i;
}

}  // namespace
