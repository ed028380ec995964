#pragma once
// A piece of a long run of zero runs (the silent games), counted a word at a time and ended exactly: the
// bits of the word under way are drawn one by one, whole words are counted as stretches (on several
// processors when there are many), and the last run is drawn bit by bit again, so that the piece ends
// just after its last run with the word under way and its unused bits as one draw after another leaves
// them.
//
// `Counting` gives the words: its Source is a position in the stream, Next draws a word, Count counts
// whole words as one stretch on this thread, and CountUnits counts up to PieceUnits() stretches of
// UnitWords() words each, one after another from a start, on its threads.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/counting/ZeroRunStretch.h"

// Where the draws stand: the stream's position after the word under way, and that word's unused bits.
template <typename Source>
struct DrawPosition {
    Source At;
    std::uint64_t Word = 0;  // the unused bits, the next one lowest
    int Left = 0;
};

struct ZeroRunPiece {
    RunCounts Runs{};            // the runs of the piece by their zeros
    std::uint32_t Made = 0;
    unsigned LastZeros = 0;
    std::uint64_t Words = 0;     // words drawn from the stream
};

// The words that `runs` more runs surely take: the mean of 511/16384 words a run less eight standard
// deviations. A stretch that ends more runs than are left is counted again word by word, so this only
// keeps that rare.
inline std::uint64_t WordsSurelyTaken(std::uint64_t runs) {
    const double words = static_cast<double>(runs) * (511.0 / 16384.0) - 8.0 * std::sqrt(2.0 * static_cast<double>(runs)) / 64.0 - 64.0;
    return words > 0 ? static_cast<std::uint64_t>(words) : 0;
}

// Counts `runs` runs (at least one) from `at`, or fewer: a piece ends after about PieceWords() words, at
// the end of the run under way then. `at` is moved on to just after the piece's last run.
template <typename Counting>
ZeroRunPiece CountZeroRunPiece(Counting& counting, DrawPosition<typename Counting::Source>& at, std::uint32_t runs) {
    ZeroRunPiece piece;
    RunTally tally;
    std::uint64_t made = 0;
    bool finishing = false;  // the piece has its words: it ends with the run under way
    // The bits of the word under way one by one: true once the piece is complete.
    auto drawBits = [&] {
        while (at.Left > 0) {
            const bool one = (at.Word & 1) != 0;
            at.Word >>= 1;
            --at.Left;
            if (!one && tally.Carry != RunCap) {
                ++tally.Carry;
                continue;
            }
            ++tally.Runs[tally.Carry];
            piece.LastZeros = tally.Carry;
            tally.Carry = 0;
            if (++made == runs || finishing) return true;
        }
        return false;
    };
    bool complete = drawBits();
    while (!complete) {
        finishing = finishing || piece.Words >= counting.PieceWords();
        // At most 64 runs end in a word: whole words that cannot reach the last run, which is drawn bit by bit.
        const std::uint64_t left = runs - made;
        const std::uint64_t whole = finishing ? 0 : std::min((left - 1) / 64, counting.PieceWords() - piece.Words);
        const std::uint64_t units = finishing || counting.Threads() < 2
                                        ? 0
                                        : std::min(counting.PieceUnits(), WordsSurelyTaken(left) / counting.UnitWords());
        if (units >= 2) {
            counting.CountUnits(at.At, static_cast<std::size_t>(units));
            std::size_t joined = 0;
            for (; joined < units; ++joined) {
                const std::uint64_t ended = RunsEnded(counting.Unit(joined), tally.Carry);
                if (made + ended >= runs) break;
                Join(tally, counting.Unit(joined));
                made += ended;
            }
            at.At = counting.UnitStart(joined);
            piece.Words += joined * counting.UnitWords();
            finishing = true;
        } else if (whole > 0) {
            const Stretch stretch = counting.Count(at.At, whole);
            made += RunsEnded(stretch, tally.Carry);
            Join(tally, stretch);
            piece.Words += whole;
        } else {
            at.Word = Counting::Next(at.At);
            at.Left = 64;
            ++piece.Words;
            complete = drawBits();
        }
    }
    piece.Runs = tally.Runs;
    piece.Made = static_cast<std::uint32_t>(made);
    return piece;
}
