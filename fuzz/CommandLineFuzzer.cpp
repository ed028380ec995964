// The command line from end to end: argv words (the input split at NUL bytes, as argv strings are)
// through the machine's command tail, its split into parameters, the decimal conversion and the
// option keywords. Each stage is compared with a small model written here from the rules of the
// accepted syntax, not from the code under test.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Options.h"
#include "game/Program.h"
#include "game/State.h"
#include "platform/Console.h"
#include "platform/Machine.h"
#include "platform/Parameters.h"

namespace {

class QuietHost : public Host {
public:
    Nanos Now() override { return 0; }
    void Sleep(Nanos) override { std::abort(); }  // nothing here waits
    Nanos NextDue() override { return NeverDue; }
    void Service(Machine&) override {}
    void EmptyKeyCheck(Machine&, bool) override { std::abort(); }
};

void Check(bool holds) {
    if (!holds) std::abort();
}

// --- The model -----------------------------------------------------------------------------------

// Words are the runs of bytes above 32; a word keeps its first 255 bytes.
std::vector<std::string> ModelWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (const char c : line) {
        if (static_cast<unsigned char>(c) <= 32) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (word.size() < 255) word += c;
    }
    if (inWord) words.push_back(word);
    return words;
}

struct ModelNumber {
    std::optional<std::int64_t> Value;  // empty when rejected
    int ErrorPosition = 0;
};

bool IsDigitOf(char c, bool hex) {
    if (c >= '0' && c <= '9') return true;
    return hex && ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'));
}

// Compares two digit strings without leading zeros as numbers of the same base.
int CompareDigits(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

// Optional sign, then decimal digits within -2147483648..2147483647, or "$" and hex digits of at most
// 32 bits taken as a two's-complement pattern; a rejected text names the first character that cannot
// belong to an accepted one (past the end when it ends before its first digit).
ModelNumber ModelDecimal(const std::string& text) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    const bool hex = at < text.size() && text[at] == '$';
    if (hex) ++at;
    if (at == text.size()) return {std::nullopt, static_cast<int>(at) + 1};
    const std::string limit = hex ? "FFFFFFFF" : negative ? "2147483648" : "2147483647";
    std::string significant;  // upper case, no leading zeros
    for (std::size_t i = at; i < text.size(); ++i) {
        if (!IsDigitOf(text[i], hex)) return {std::nullopt, static_cast<int>(i) + 1};
        const char digit = text[i] >= 'a' ? static_cast<char>(text[i] - 32) : text[i];
        if (significant.empty() && digit == '0') continue;
        significant += digit;
        if (CompareDigits(significant, limit) > 0) return {std::nullopt, static_cast<int>(i) + 1};
    }
    const std::int64_t magnitude = significant.empty() ? 0 : std::stoll(significant, nullptr, hex ? 16 : 10);
    if (hex) {
        const std::uint32_t pattern = static_cast<std::uint32_t>(negative ? -magnitude : magnitude);
        return {static_cast<std::int32_t>(pattern), 0};
    }
    return {negative ? -magnitude : magnitude, 0};
}

std::string ModelUpper(std::string word) {
    for (char& c : word)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return word;
}

SettingsRecord ModelOptions(const std::vector<std::string>& words) {
    SettingsRecord s;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string word = ModelUpper(words[i]);
        const ModelNumber number = ModelDecimal(i + 1 < words.size() ? words[i + 1] : std::string());
        const std::int64_t value = number.Value.value_or(0);
        const auto low = static_cast<std::uint64_t>(value) % 0x1'0000'0000ull;
        if (word == "SCOPE") s.ScopeOn = 1;
        if (word == "PRECALC") s.Precalc = static_cast<std::int32_t>(value);
        if (word == "EINSATZ") s.Stake = static_cast<std::uint16_t>(low % 65536);
        if (word == "DELAY") s.DelayMs = static_cast<std::uint16_t>(low % 65536);
        if (word == "STAT") s.StatMode = static_cast<std::uint8_t>(low % 256);
        if (word == "WAIT") s.WaitOn = 1;
        if (word == "PAGE") s.PageOn = 1;
        if (word == "SMOOTH") s.SmoothOn = 1;
    }
    return s;
}

std::string Str(const Text& text) { return std::string(text.View()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QuietHost host;
    static Machine machine(host);
    static InstalledMachine installed(machine);

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> argv;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            argv.emplace_back(input.substr(start, i - start));
            start = i + 1;
        }
    }

    // The words the program is given: the split of the whole tail, and the split of the input itself.
    const std::vector<std::string> words = ModelWords(input);
    machine.SetCommandLine(argv);
    Check(machine.Parameters.size() == words.size());
    for (std::size_t i = 0; i < words.size(); ++i) Check(Str(machine.Parameters[i]) == words[i]);
    const std::vector<Text> direct = SplitCommandLine(input);
    Check(direct.size() == words.size());
    for (std::size_t i = 0; i < words.size(); ++i) Check(direct[i] == machine.Parameters[i]);

    // The conversion of every word, and of the input's first 255 bytes as one text.
    std::vector<std::string> texts = words;
    texts.emplace_back(input.substr(0, Text::Capacity));
    for (const std::string& text : texts) {
        const DecimalResult result = DecimalToInteger(TextOfBytes(text));
        const ModelNumber expected = ModelDecimal(text);
        Check(result.ErrorPosition == expected.ErrorPosition);
        Check(result.Value == (expected.Value ? *expected.Value : 0));
        Check(!expected.Value || (*expected.Value >= INT32_MIN && *expected.Value <= INT32_MAX));
    }

    // Upper case touches ASCII letters only.
    for (const Text& parameter : machine.Parameters) Check(Str(UpperCase(parameter)) == ModelUpper(Str(parameter)));

    ResetProgramState();
    ParseOptions();
    const SettingsRecord expected = ModelOptions(words);
    Check(Settings.Stake == expected.Stake);
    Check(Settings.ScopeOn == expected.ScopeOn);
    Check(Settings.Precalc == expected.Precalc);
    Check(Settings.DelayMs == expected.DelayMs);
    Check(Settings.WaitOn == expected.WaitOn);
    Check(Settings.PageOn == expected.PageOn);
    Check(Settings.StatMode == expected.StatMode);
    Check(Settings.SmoothOn == expected.SmoothOn);
    return 0;
}
