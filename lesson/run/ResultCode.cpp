/*
 * Writes a run's seed, stake and numbers of games as a short text to be typed or copied, and reads
 * it back. The values become five-bit symbols: a header, the numbers in a fixed order and two
 * check symbols computed over GF(32). Reading undoes this in stages, and the first stage that
 * fails sets Problem and leaves Code unset. Writer and reader must agree on alphabet, field order
 * and limits, so a change to one needs the same change in the other.
 */
#include "lesson/run/ResultCode.h"

#include <array>
#include <vector>

namespace {

constexpr std::string_view Alphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
static_assert(Alphabet.size() == 32);
constexpr unsigned Version = 1;
// The flags fill the header's low two bits, with the version above them.
constexpr unsigned StakeGiven = 1;
constexpr unsigned SilentGiven = 2;
// The powers of a repeat after 31 positions, and the checks need distinct ones. The longest code
// just fits: 1 header + 8 seed + 4 stake + 8 silent + 8 shown + 2 checks = 31.
constexpr std::size_t MostSymbols = 31;
constexpr std::size_t GroupLength = 4;

// GF(32) as polynomials over GF(2) modulo x^5 + x^2 + 1, whose root a = x is primitive (order 31).
struct Field {
    // The powers are stored twice over, so sums of logarithms up to 61 need no reduction modulo
    // 31.
    std::array<std::uint8_t, 62> Exp{};
    std::array<std::uint8_t, 32> Log{};
    constexpr Field() {
        unsigned value = 1;
        for (unsigned i = 0; i < 31; ++i) {
            Exp[i] = Exp[i + 31] = static_cast<std::uint8_t>(value);
            Log[value] = static_cast<std::uint8_t>(i);
            value <<= 1;
            // Replaces x^5 by x^2 + 1: after 16 comes 32, which becomes 5.
            if (value & 32u) value ^= 0b100101u;
        }
    }
    constexpr unsigned Times(unsigned a, unsigned b) const { return a == 0 || b == 0 ? 0 : Exp[Log[a] + Log[b]]; }
    // `b` must not be 0, which has no logarithm. Adding 31 keeps the index positive.
    constexpr unsigned Over(unsigned a, unsigned b) const { return a == 0 ? 0 : Exp[Log[a] + 31 - Log[b]]; }
    constexpr unsigned Power(unsigned i) const { return Exp[i % 31]; }
};
constexpr Field GF;

struct Syndromes {
    unsigned First = 0;   // sum x_i a^i
    unsigned Second = 0;  // sum x_i a^2i
};

// Positions count from 1. A valid code gives 0 for both sums. One or two wrong symbols cannot, nor
// can two different symbols that changed places.
Syndromes SyndromesOf(const std::vector<unsigned>& symbols) {
    Syndromes s;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        const unsigned position = static_cast<unsigned>(i + 1);
        s.First ^= GF.Times(symbols[i], GF.Power(position));
        s.Second ^= GF.Times(symbols[i], GF.Power(2 * position));
    }
    return s;
}

// Writes groups of four bits, highest first, with 16 added to each but the last. 600 is 0x258 and
// becomes 18, 21, 8; 0 becomes the single symbol 0.
void AppendNumber(std::vector<unsigned>& symbols, std::uint64_t value) {
    int groups = 1;
    while (groups < 16 && (value >> (4 * groups)) != 0) ++groups;
    for (int g = groups - 1; g >= 0; --g) {
        const auto bits = static_cast<unsigned>((value >> (4 * g)) & 15u);
        symbols.push_back(bits | (g > 0 ? 16u : 0u));
    }
}

// Reads a number from `at`; none when it is written with a leading zero group or is wider than `most`.
std::optional<std::uint64_t> ReadNumber(const std::vector<unsigned>& symbols, std::size_t& at, std::size_t end,
                                        std::uint64_t most) {
    std::uint64_t value = 0;
    bool first = true;
    for (;;) {
        if (at >= end) return std::nullopt;
        const unsigned symbol = symbols[at++];
        // Refusing leading zeros leaves just one spelling for each number.
        if (first && (symbol & 16u) != 0 && (symbol & 15u) == 0) return std::nullopt;
        first = false;
        value = value << 4 | (symbol & 15u);
        // Tested after each group, so the value stays far below 64 bits however long the input
        // goes on.
        if (value > most) return std::nullopt;
        if ((symbol & 16u) == 0) return value;
    }
}

}  // namespace

std::string ResultCodeText(const ResultCode& code) {
    std::vector<unsigned> symbols;
    // A stake of 500 and a silent count of 0 are left out to keep the code short; the flags tell
    // the reader which numbers follow.
    const unsigned flags = (code.Stake != 500 ? StakeGiven : 0) | (code.SilentGames != 0 ? SilentGiven : 0);
    symbols.push_back(Version << 2 | flags);
    AppendNumber(symbols, code.Seed);
    if (code.Stake != 500) AppendNumber(symbols, code.Stake);
    if (code.SilentGames != 0) AppendNumber(symbols, code.SilentGames);
    AppendNumber(symbols, code.ShownGames);
    // The two check symbols c, d at positions p = n - 1 and q = n solve
    // c a^p + d a^q = S1 and c a^2p + d a^2q = S2 for the syndromes S of the symbols before them.
    const Syndromes s = SyndromesOf(symbols);
    // Here p and q are the powers themselves, not the positions. Neighbouring positions up to 31
    // have different powers, so p ^ q is not 0 and both divisions are defined. Addition and
    // subtraction are both XOR in this field.
    const unsigned p = GF.Power(static_cast<unsigned>(symbols.size() + 1));
    const unsigned q = GF.Power(static_cast<unsigned>(symbols.size() + 2));
    const unsigned c = GF.Over(GF.Times(s.First, q) ^ s.Second, GF.Times(p, p ^ q));
    const unsigned d = GF.Over(s.Second ^ GF.Times(s.First, p), GF.Times(q, p ^ q));
    symbols.push_back(c);
    symbols.push_back(d);

    std::string text;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        // The hyphens only help the eye; the reader skips them.
        if (i > 0 && i % GroupLength == 0) text += '-';
        text += Alphabet[symbols[i]];
    }
    return text;
}

ResultCodeReading ReadResultCode(std::string_view text) {
    ResultCodeReading reading;
    std::vector<unsigned> symbols;
    for (const char raw : text) {
        if (raw == ' ' || raw == '-' || raw == '\t') continue;
        // Lower case is accepted, but a message quotes the character as typed.
        const char c = raw >= 'a' && raw <= 'z' ? static_cast<char>(raw - 'a' + 'A') : raw;
        const std::size_t value = Alphabet.find(c);
        if (value == std::string_view::npos || c == '\0') {
            if (c == '0' || c == 'O' || c == '1' || c == 'I') {
                reading.Problem = std::string("„") + raw + "“ kommt in keinem Ergebniscode vor (0 und O, 1 und I "
                                  "sind keine Zeichen des Codes)";
            } else if (static_cast<unsigned char>(raw) < 0x80 && raw >= ' ') {
                // Only printable ASCII is quoted, since one byte of a longer UTF-8 character would
                // be broken text.
                reading.Problem = std::string("„") + raw + "“ kommt in keinem Ergebniscode vor";
            } else {
                reading.Problem = "ein Zeichen, das in keinem Ergebniscode vorkommt";
            }
            return reading;
        }
        if (symbols.size() == MostSymbols) {
            reading.Problem = "zu lang für einen Ergebniscode (höchstens 31 Zeichen)";
            return reading;
        }
        symbols.push_back(static_cast<unsigned>(value));
    }
    if (symbols.empty()) {
        reading.Problem = "kein Ergebniscode";
        return reading;
    }
    // The shortest code has a header, one symbol each for seed and shown games, and two checks.
    if (symbols.size() < 5) {
        reading.Problem = "zu kurz für einen Ergebniscode";
        return reading;
    }
    // Summed over the check symbols too. This comes before the version test, so that a mistyped
    // first character is reported as a typing error and not as another version.
    const Syndromes s = SyndromesOf(symbols);
    if (s.First != 0 || s.Second != 0) {
        reading.Problem = "die Prüfzeichen stimmen nicht: ein Zeichen ist falsch, fehlt oder ist vertauscht";
        return reading;
    }
    if (symbols[0] >> 2 != Version) {
        reading.Problem = "ein Ergebniscode einer anderen Fassung des Programms";
        return reading;
    }
    const unsigned flags = symbols[0] & 3u;
    const std::size_t end = symbols.size() - 2;
    std::size_t at = 1;
    ResultCode code;
    const std::optional<std::uint64_t> seed = ReadNumber(symbols, at, end, 0xFFFFFFFFu);
    std::optional<std::uint64_t> stake = std::uint64_t{500};
    std::optional<std::uint64_t> silent = std::uint64_t{0};
    if (flags & StakeGiven) stake = ReadNumber(symbols, at, end, 0xFFFFu);
    if (flags & SilentGiven) silent = ReadNumber(symbols, at, end, 0x7FFFFFFEu);
    const std::optional<std::uint64_t> shown = ReadNumber(symbols, at, end, 0xFFFFFFFFu);
    // Checks that match don't prove the numbers make sense. Nothing may be left over, and a value
    // the writer would have omitted is refused, so that a run has just one code. The values are
    // read only after the tests that they exist.
    if (!seed || !stake || !silent || !shown || at != end || *shown == 0 || *silent + *shown > 0xFFFFFFFFu ||
        ((flags & StakeGiven) && *stake == 500) || ((flags & SilentGiven) && *silent == 0)) {
        reading.Problem = "kein gültiger Ergebniscode, obwohl seine Prüfzeichen stimmen";
        return reading;
    }
    // The limits given to ReadNumber make these casts lossless.
    code.Seed = static_cast<std::uint32_t>(*seed);
    code.Stake = static_cast<std::uint16_t>(*stake);
    code.SilentGames = static_cast<std::uint32_t>(*silent);
    code.ShownGames = static_cast<std::uint32_t>(*shown);
    reading.Code = code;
    return reading;
}

std::optional<ResultCode> ResultCodeOf(const GameRecorder& recorder, std::optional<std::uint32_t> seed) {
    if (!seed || recorder.ShownGames() == 0) return std::nullopt;
    // Added in 64 bits so that the sum cannot wrap before the test. The limits match the reader's,
    // so a code made from this result can be read back.
    const std::uint64_t games = std::uint64_t{recorder.SilentGames()} + recorder.ShownGames();
    if (games > 0xFFFFFFFFu || recorder.SilentGames() > 0x7FFFFFFEu) return std::nullopt;
    ResultCode code;
    code.Seed = *seed;
    code.Stake = recorder.Last().Stake;
    code.SilentGames = recorder.SilentGames();
    code.ShownGames = recorder.ShownGames();
    return code;
}
