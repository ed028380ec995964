// The headless key script: any bytes are either refused with a message and no tokens, or give tokens
// that, written back in the script's plainest spelling, read back as the very same tokens. Every
// word that is not a pause gives one token (a lone "+" is a key), and no token falls due before the one ahead of it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frontend/headless/KeyScript.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

constexpr Nanos NanosPerMs = 1'000'000;
constexpr long long LongestPause = 1'000'000'000;  // milliseconds in one "+N"

// The keys that carry both a character and a scan code have only their names.
struct NamedKey {
    const char* Name;
    std::uint8_t Character;
    std::uint8_t Scan;
};
constexpr NamedKey KeysWithScan[] = {
    {"Esc", 27, 0x01}, {"Tab", 9, 0x0F}, {"Space", 32, 0x39}, {"Enter", 13, 0x1C}, {"Backspace", 8, 0x0E},
};

std::string SpelledKey(const KeyEntry& key) {
    if (key.Character == 0 && key.Scan != 0) return "ext=" + std::to_string(key.Scan);
    if (key.Scan == 0) return "chr=" + std::to_string(key.Character);
    for (const NamedKey& named : KeysWithScan)
        if (named.Character == key.Character && named.Scan == key.Scan) return named.Name;
    std::abort();  // a key no word of the script can give
}

std::string Spelled(const KeyScript& script) {
    std::string out;
    Nanos at = 0;
    for (const ScriptToken& token : script.Tokens) {
        Check(token.DueAt >= at && (token.DueAt - at) % NanosPerMs == 0);
        for (Nanos left = (token.DueAt - at) / NanosPerMs; left > 0; left -= std::min<Nanos>(left, LongestPause))
            out += "+" + std::to_string(std::min<Nanos>(left, LongestPause)) + " ";
        at = token.DueAt;
        switch (token.What) {
            case ScriptToken::Kind::Key: out += SpelledKey(token.Key); break;
            case ScriptToken::Kind::CtrlBreak: out += "CtrlBreak"; break;
            case ScriptToken::Kind::DumpText: out += "dump=" + token.Path; break;
            case ScriptToken::Kind::DumpFont: out += "font=" + token.Path; break;
            case ScriptToken::Kind::Screenshot: out += "shot=" + token.Path; break;
        }
        out += "\n";
    }
    return out;
}

bool SameToken(const ScriptToken& a, const ScriptToken& b) {
    return a.What == b.What && a.DueAt == b.DueAt && a.Key.Character == b.Key.Character && a.Key.Scan == b.Key.Scan &&
           a.Path == b.Path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const KeyScript script = ParseKeyScript(input);
    if (!script.Error.empty()) {
        Check(script.Tokens.empty());
        Check(script.Error.rfind("key script: ", 0) == 0);
        return 0;
    }

    std::size_t words = 0;
    for (std::size_t i = 0; i < size;) {
        while (i < size && data[i] <= ' ') ++i;
        if (i == size) break;
        const std::size_t start = i;
        while (i < size && data[i] > ' ') ++i;
        if (data[start] != '+' || i - start == 1) ++words;  // a lone "+" is the key, not a pause
    }
    Check(script.Tokens.size() == words);
    for (const ScriptToken& token : script.Tokens) {
        for (const char c : token.Path) Check(static_cast<unsigned char>(c) > ' ');
        Check(token.What == ScriptToken::Kind::Key || token.What == ScriptToken::Kind::CtrlBreak || !token.Path.empty());
    }

    const KeyScript again = ParseKeyScript(Spelled(script));
    Check(again.Error.empty());
    Check(again.Tokens.size() == script.Tokens.size());
    for (std::size_t i = 0; i < script.Tokens.size(); ++i) Check(SameToken(again.Tokens[i], script.Tokens[i]));
    return 0;
}
