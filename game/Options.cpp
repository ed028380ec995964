#include "game/Options.h"

#include <array>
#include <cstdint>

#include "game/State.h"
#include "platform/Console.h"

namespace {

// A keyword of the command line and what it does to the settings. A number keyword takes the word after
// it as its value (0 when that word is not a number); a flag is stored as 1. The numbers keep the low
// bits that fit their fields.
struct OptionKeyword {
    Text Word;
    bool TakesValue;
    void (*Store)(std::int32_t value);
};

const std::array<OptionKeyword, 8> OptionKeywords = {{
    {Cp437("SCOPE"), false, [](std::int32_t) { Settings.ScopeOn = 1; }},
    {Cp437("PRECALC"), true, [](std::int32_t value) { Settings.Precalc = value; }},
    {Cp437("EINSATZ"), true, [](std::int32_t value) { Settings.Stake = static_cast<std::uint16_t>(value); }},
    {Cp437("DELAY"), true, [](std::int32_t value) { Settings.DelayMs = static_cast<std::uint16_t>(value); }},
    {Cp437("STAT"), true, [](std::int32_t value) { Settings.StatMode = static_cast<std::uint8_t>(value); }},
    {Cp437("WAIT"), false, [](std::int32_t) { Settings.WaitOn = 1; }},
    {Cp437("PAGE"), false, [](std::int32_t) { Settings.PageOn = 1; }},
    {Cp437("SMOOTH"), false, [](std::int32_t) { Settings.SmoothOn = 1; }},
}};

}  // namespace

Text UpperCase(const Text& text) {
    Text upper = text;
    for (std::size_t i = 0; i < upper.Length; ++i)
        if (upper.Bytes[i] >= 'a' && upper.Bytes[i] <= 'z') upper.Bytes[i] = static_cast<std::uint8_t>(upper.Bytes[i] - 32);
    return upper;
}

void ParseOptions() {
    // Every word is looked at as a keyword, the value word of a number keyword too: "PRECALC STAT 3"
    // rejects "STAT" as the count of games and then reads it as the panel keyword with its value 3.
    const int count = ParameterCount();
    for (int i = 1; i <= count; ++i) {
        const Text word = UpperCase(ParameterText(i));
        for (const OptionKeyword& keyword : OptionKeywords) {
            if (word != keyword.Word) continue;
            std::int32_t value = 1;
            if (keyword.TakesValue) {
                const DecimalResult number = DecimalToInteger(ParameterText(i + 1));
                value = number.ErrorPosition == 0 ? number.Value : 0;
            }
            keyword.Store(value);
            break;
        }
    }
}
