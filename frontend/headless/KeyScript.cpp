// Reading the key script: blank-separated tokens, each falling due at the virtual time the `+N` before it add up to.

#include "frontend/headless/KeyScript.h"

#include <array>
#include <charconv>

namespace {

struct NamedKey {
    std::string_view Name;
    KeyEntry Key;
};

constexpr std::array<NamedKey, 27> NamedKeys = {{
    {"Esc", {27, 0x01}},        {"Tab", {9, 0x0F}},          {"Space", {32, 0x39}},
    {"Enter", {13, 0x1C}},      {"Backspace", {8, 0x0E}},    {"F1", {0, ScanCode::FunctionKey(1)}},
    {"F2", {0, ScanCode::FunctionKey(2)}},   {"F3", {0, ScanCode::FunctionKey(3)}},
    {"F4", {0, ScanCode::FunctionKey(4)}},   {"F5", {0, ScanCode::FunctionKey(5)}},
    {"F6", {0, ScanCode::FunctionKey(6)}},   {"F7", {0, ScanCode::FunctionKey(7)}},
    {"F8", {0, ScanCode::FunctionKey(8)}},   {"F9", {0, ScanCode::FunctionKey(9)}},
    {"F10", {0, ScanCode::FunctionKey(10)}}, {"F11", {0, ScanCode::F11}},
    {"F12", {0, ScanCode::F12}},             {"Up", {0, ScanCode::Up}},
    {"Down", {0, ScanCode::Down}},           {"Left", {0, ScanCode::Left}},
    {"Right", {0, ScanCode::Right}},         {"Home", {0, ScanCode::Home}},
    {"End", {0, ScanCode::End}},             {"PgUp", {0, ScanCode::PgUp}},
    {"PgDn", {0, ScanCode::PgDn}},           {"Ins", {0, ScanCode::Ins}},
    {"Del", {0, ScanCode::Del}},
}};

std::optional<long long> Number(std::string_view digits, long long low, long long high) {
    if (digits.empty() || digits.size() > 12) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size() || value < low || value > high) return std::nullopt;
    return value;
}

// Virtual time counts nanoseconds in 64 bits; a script's pauses may add up to about 31 years.
constexpr long long LongestScriptMs = 1'000'000'000'000;

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

KeyScript ParseKeyScript(std::string_view script) {
    KeyScript result;
    Nanos at = 0;
    std::size_t i = 0;
    while (i < script.size()) {
        if (static_cast<unsigned char>(script[i]) <= ' ') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < script.size() && static_cast<unsigned char>(script[end]) > ' ') ++end;
        const std::string_view word = script.substr(i, end - i);
        i = end;

        ScriptToken token;
        token.DueAt = at;
        auto fail = [&result, word](std::string_view why) {
            result.Tokens.clear();
            result.Error = "key script: " + std::string(why) + ": \"" + std::string(word) + "\"";
            return result;
        };
        if (word.size() == 1 && word[0] >= '!' && word[0] <= '~') {
            token.Key = {static_cast<std::uint8_t>(word[0]), 0};
        } else if (word[0] == '+') {
            const auto ms = Number(word.substr(1), 0, 1'000'000'000);
            if (!ms) return fail("a pause is + and 0 to 1000000000 milliseconds");
            if (at / 1'000'000 + *ms > LongestScriptMs) return fail("the pauses add up to more than 1000000000000 milliseconds");
            at += *ms * 1'000'000;
            continue;
        } else if (word == "CtrlBreak") {
            token.What = ScriptToken::Kind::CtrlBreak;
        } else if (StartsWith(word, "chr=")) {
            const auto code = Number(word.substr(4), 0, 255);
            if (!code) return fail("chr= takes a character code 0 to 255");
            token.Key = {static_cast<std::uint8_t>(*code), 0};
        } else if (StartsWith(word, "ext=")) {
            const auto scan = Number(word.substr(4), 1, 255);
            if (!scan) return fail("ext= takes a scan code 1 to 255");
            token.Key = {0, static_cast<std::uint8_t>(*scan)};
        } else if (StartsWith(word, "dump=") || StartsWith(word, "font=") || StartsWith(word, "shot=")) {
            token.What = word[0] == 'd' ? ScriptToken::Kind::DumpText
                         : word[0] == 'f' ? ScriptToken::Kind::DumpFont
                                          : ScriptToken::Kind::Screenshot;
            token.Path = std::string(word.substr(5));
            if (token.Path.empty()) return fail("a dump needs a file name");
        } else {
            bool named = false;
            for (const NamedKey& key : NamedKeys) {
                if (key.Name == word) {
                    token.Key = key.Key;
                    named = true;
                }
            }
            if (!named) return fail("unknown token");
        }
        result.Tokens.push_back(std::move(token));
    }
    result.EndsAt = at;
    return result;
}
