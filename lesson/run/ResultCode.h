#pragma once
// The Ergebniscode of a run: a short text from which the run's tally follows exactly, so that a pupil can
// read it out or type it and the teacher replay the run anywhere, offline.
//
// A run's games are the coin's draws from its seed, one run of zeros a game, whatever the screen, the
// keys, the pacing, the machine or the number of counting threads; the silent games of PRECALC are the
// same draws as shown ones. So the tally after a number of games follows from the seed, the stake
// (EINSATZ, which only the net total sees) and that number; the code keeps the games as silent and shown
// apart, so that a replay is the run's record as the run kept it.
//
// Its form: symbols of 32 letters and digits without look-alikes (2-9, A-Z without I and O), in groups of
// four with dashes between; read regardless of case, blanks and dashes. The first symbol is the version
// with two flags (a stake other than 500, silent games), then the fields as numbers of four bits a
// symbol (the fifth bit: more follows), then two check symbols over GF(32) that make every symbol x_i
// at position i = 1..n satisfy sum x_i a^i = 0 and sum x_i a^2i = 0 (a primitive): any two of those
// columns are independent, so every change of one or two symbols is found, every mistyped character and
// every swap of two neighbours among them. At most 31 symbols, as a^i repeats after 31.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lesson/run/GameRecorder.h"

struct ResultCode {
    std::uint32_t Seed = 0;
    std::uint16_t Stake = 500;       // Pfennig
    std::uint32_t SilentGames = 0;   // PRECALC - 1 when PRECALC is above 1
    std::uint32_t ShownGames = 1;    // at least one; silent and shown games together at most 4294967295
    bool operator==(const ResultCode&) const = default;

    std::uint32_t Games() const { return SilentGames + ShownGames; }
};

// The code's text, e.g. "6H3K-ZP7Q-2MXA-B4".
std::string ResultCodeText(const ResultCode& code);

// A code read back, or why the text is none (a German sentence).
struct ResultCodeReading {
    std::optional<ResultCode> Code;
    std::string Problem;
};
ResultCodeReading ReadResultCode(std::string_view text);

// The code of a run as its record stands, none before the first game shown or the seed.
std::optional<ResultCode> ResultCodeOf(const GameRecorder& recorder, std::optional<std::uint32_t> seed);
