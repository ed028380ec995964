#include "frontend/terminal/KeyDecoder.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/Cp437.h"
#include "platform/Keyboard.h"

namespace {

constexpr std::uint8_t Escape = 0x1B;

// The keys that reach the program as 0 and a scan code, with the code for each modifier the terminal
// reports (0: the PC keyboard has none, the plain code is used).
struct ScanCodes {
    std::uint8_t Plain;
    std::uint8_t Shift;
    std::uint8_t Ctrl;
    std::uint8_t Alt;
};

enum NamedKey : std::uint8_t { F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del };

constexpr std::array<ScanCodes, 22> NamedKeyCodes = {{
    {0x3B, 0x54, 0x5E, 0x68}, {0x3C, 0x55, 0x5F, 0x69}, {0x3D, 0x56, 0x60, 0x6A}, {0x3E, 0x57, 0x61, 0x6B},
    {0x3F, 0x58, 0x62, 0x6C}, {0x40, 0x59, 0x63, 0x6D}, {0x41, 0x5A, 0x64, 0x6E}, {0x42, 0x5B, 0x65, 0x6F},
    {0x43, 0x5C, 0x66, 0x70}, {0x44, 0x5D, 0x67, 0x71}, {0x85, 0x87, 0x89, 0x8B}, {0x86, 0x88, 0x8A, 0x8C},
    {0x47, 0, 0x77, 0x97},    // Home
    {0x48, 0, 0x8D, 0x98},    // Up
    {0x49, 0, 0x84, 0x99},    // PgUp
    {0x4B, 0, 0x73, 0x9B},    // Left
    {0x4D, 0, 0x74, 0x9D},    // Right
    {0x4F, 0, 0x75, 0x9F},    // End
    {0x50, 0, 0x91, 0xA0},    // Down
    {0x51, 0, 0x76, 0xA1},    // PgDn
    {0x52, 0, 0x92, 0xA2},    // Ins
    {0x53, 0, 0x93, 0xA3},    // Del
}};

struct FinalKey {
    char Final;
    NamedKey Key;
};

// CSI or SS3 sequences ended by a letter (xterm: ESC [ A, ESC O P, with modifiers ESC [ 1 ; 5 A).
constexpr std::array<FinalKey, 10> LetterKeys = {{
    {'A', Up}, {'B', Down}, {'C', Right}, {'D', Left}, {'H', Home}, {'F', End},
    {'P', F1}, {'Q', F2}, {'R', F3}, {'S', F4},
}};

struct NumberKey {
    int Number;
    NamedKey Key;
};

// CSI n ~ sequences (VT220 and xterm; 1, 4, 7 and 8 are Home and End of other terminals).
constexpr std::array<NumberKey, 20> TildeKeys = {{
    {1, Home}, {2, Ins}, {3, Del}, {4, End}, {5, PgUp}, {6, PgDn}, {7, Home}, {8, End},
    {11, F1}, {12, F2}, {13, F3}, {14, F4}, {15, F5}, {17, F6}, {18, F7}, {19, F8}, {20, F9}, {21, F10},
    {23, F11}, {24, F12},
}};

// The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
constexpr std::string_view ConsoleFunctionFinals = "ABCDE";

// The keypad in application mode, SS3 and a letter: the characters of its keys.
constexpr std::string_view KeypadFinals = "MXjklmnopqrstuvwxy";
constexpr std::string_view KeypadCharacters = "\r=*+,-./0123456789";

// Alt with a letter, digit, minus or equals gives the key's scan code (Esc and the character, as
// terminals send Alt). Letters by their rows on the keyboard.
struct LetterRow {
    std::string_view Letters;
    std::uint8_t FirstScan;
};
constexpr std::array<LetterRow, 3> LetterRows = {{{"qwertyuiop", 0x10}, {"asdfghjkl", 0x1E}, {"zxcvbnm", 0x2C}}};
constexpr std::string_view AltDigits = "1234567890-=";
constexpr std::uint8_t AltFirstDigitScan = 0x78;

constexpr std::uint8_t ShiftTabScan = 0x0F;
constexpr std::uint8_t CtrlAtScan = 0x03;  // Ctrl-@ (Ctrl-Space in terminals), the key of byte 00h
constexpr std::uint8_t Backspace = 0x08;
constexpr std::uint8_t CtrlC = 0x03;
constexpr std::uint8_t CtrlZ = 0x1A;

bool Between(std::uint8_t b, std::uint8_t low, std::uint8_t high) { return b >= low && b <= high; }

class Emitter {
public:
    explicit Emitter(std::vector<TerminalInput>& ready) : Ready(ready) {}
    void Character(std::uint8_t c) { Ready.push_back({TerminalInput::Kind::Character, c}); }
    void Extended(std::uint8_t scan) { Ready.push_back({TerminalInput::Kind::Extended, scan}); }
    void Break() { Ready.push_back({TerminalInput::Kind::Break, 0}); }
    void Suspend() { Ready.push_back({TerminalInput::Kind::Suspend, 0}); }
    void Synchronized(bool known) { Ready.push_back({TerminalInput::Kind::SynchronizedOutput, static_cast<std::uint8_t>(known ? 1 : 0)}); }

    // A named key with the xterm modifier parameter (1 + Shift 1, Alt 2, Ctrl 4; 0 or 1 for none).
    void Named(NamedKey key, int modifier) {
        const ScanCodes& codes = NamedKeyCodes[key];
        const int bits = modifier > 1 ? modifier - 1 : 0;
        std::uint8_t scan = codes.Plain;
        if ((bits & 4) != 0) {
            scan = codes.Ctrl;
        } else if ((bits & 2) != 0) {
            scan = codes.Alt;
        } else if ((bits & 1) != 0) {
            scan = codes.Shift;
        }
        Extended(scan != 0 ? scan : codes.Plain);
    }

    void Alt(std::uint8_t c) {
        const char lower = static_cast<char>(Between(c, 'A', 'Z') ? c + ('a' - 'A') : c);
        for (const LetterRow& row : LetterRows) {
            const auto at = row.Letters.find(lower);
            if (at != std::string_view::npos) return Extended(static_cast<std::uint8_t>(row.FirstScan + at));
        }
        const auto digit = AltDigits.find(lower);
        if (digit != std::string_view::npos) Extended(static_cast<std::uint8_t>(AltFirstDigitScan + digit));
    }

private:
    std::vector<TerminalInput>& Ready;
};

// The numeric parameters of a control sequence; -1 where one is left out.
struct Parameters {
    std::array<int, 4> Values{-1, -1, -1, -1};
    int Count = 0;
    char Marker = 0;  // a private marker ('?', '>', '<', '=') before the numbers

    int At(int i, int fallback) const { return i < Count && Values[static_cast<std::size_t>(i)] >= 0 ? Values[static_cast<std::size_t>(i)] : fallback; }
};

Parameters ReadParameters(const std::uint8_t* p, std::size_t length) {
    Parameters result;
    std::size_t i = 0;
    if (length > 0 && Between(p[0], '<', '?')) result.Marker = static_cast<char>(p[i++]);
    int value = -1;
    for (; i <= length; ++i) {
        if (i == length || p[i] == ';' || p[i] == ':') {
            if (result.Count < static_cast<int>(result.Values.size())) result.Values[static_cast<std::size_t>(result.Count++)] = value;
            value = -1;
        } else if (Between(p[i], '0', '9')) {
            value = value < 0 ? p[i] - '0' : (value < 100000 ? value * 10 + (p[i] - '0') : value);
        }
    }
    return result;
}

void InterpretCsi(const Parameters& parameters, std::string_view intermediates, char final, Emitter& emit) {
    if (parameters.Marker == '?' && intermediates == "$" && final == 'y') {
        // DECRPM: the terminal's report on a private mode: 0 unknown, 1 or 3 set, 2 or 4 reset.
        const int state = parameters.At(1, 0);
        if (parameters.At(0, 0) == 2026) emit.Synchronized(state >= 1 && state <= 3);
        return;
    }
    if (parameters.Marker != 0 || !intermediates.empty()) return;
    if (final == '~' || final == '^') {
        const int number = parameters.At(0, 0);
        for (const NumberKey& key : TildeKeys) {
            if (key.Number == number) return emit.Named(key.Key, final == '^' ? 5 : parameters.At(1, 1));
        }
        return;
    }
    if (final == 'Z') return emit.Extended(ShiftTabScan);
    for (const FinalKey& key : LetterKeys) {
        if (key.Final == final) return emit.Named(key.Key, parameters.At(1, 1));
    }
}

// Each Decode function below returns the number of bytes it used, 0 when the sequence is unfinished.

std::size_t DecodeCsi(const std::uint8_t* p, std::size_t n, Emitter& emit) {
    if (n < 3) return 0;
    if (p[2] == '[') {
        if (n < 4) return 0;
        const auto at = ConsoleFunctionFinals.find(static_cast<char>(p[3]));
        if (at == std::string_view::npos) return 3;  // broken off: the byte after it is a key of its own
        emit.Named(static_cast<NamedKey>(F1 + at), 1);
        return 4;
    }
    std::size_t i = 2;
    while (i < n && Between(p[i], 0x30, 0x3F)) ++i;
    const std::size_t parametersEnd = i;
    while (i < n && Between(p[i], 0x20, 0x2F)) ++i;
    if (i == n) return 0;
    if (!Between(p[i], 0x40, 0x7E)) return i;  // broken off: the bytes so far are dropped
    const std::string_view intermediates(reinterpret_cast<const char*>(p + parametersEnd), i - parametersEnd);
    InterpretCsi(ReadParameters(p + 2, parametersEnd - 2), intermediates, static_cast<char>(p[i]), emit);
    return i + 1;
}

std::size_t DecodeSs3(const std::uint8_t* p, std::size_t n, Emitter& emit) {
    std::size_t i = 2;
    while (i < n && Between(p[i], '0', '9')) ++i;
    if (i == n) return 0;
    if (!Between(p[i], 0x40, 0x7E)) return i;
    const char final = static_cast<char>(p[i]);
    const int modifier = ReadParameters(p + 2, i - 2).At(0, 1);
    const auto keypad = KeypadFinals.find(final);
    if (keypad != std::string_view::npos) {
        emit.Character(static_cast<std::uint8_t>(KeypadCharacters[keypad]));
    } else {
        for (const FinalKey& key : LetterKeys) {
            if (key.Final == final) emit.Named(key.Key, modifier);
        }
    }
    return i + 1;
}

std::size_t DecodeEscape(const std::uint8_t* p, std::size_t n, Emitter& emit) {
    if (n < 2) return 0;
    if (p[1] == '[') return DecodeCsi(p, n, emit);
    if (p[1] == 'O') return DecodeSs3(p, n, emit);
    if (Between(p[1], 0x20, 0x7E)) {
        emit.Alt(p[1]);
        return 2;
    }
    emit.Character(Escape);
    return 1;
}

// One character in UTF-8; one that code page 437 lacks, and any broken byte, is dropped.
std::size_t DecodeUtf8(const std::uint8_t* p, std::size_t n, Emitter& emit) {
    std::size_t length = 0;
    char32_t c = 0;
    if (Between(p[0], 0xC2, 0xDF)) {
        length = 2;
        c = p[0] & 0x1F;
    } else if (Between(p[0], 0xE0, 0xEF)) {
        length = 3;
        c = p[0] & 0x0F;
    } else if (Between(p[0], 0xF0, 0xF4)) {
        length = 4;
        c = p[0] & 0x07;
    } else {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i == n) return 0;
        if ((p[i] & 0xC0) != 0x80) return i;
        c = (c << 6) | (p[i] & 0x3F);
    }
    const bool shortest = (length == 2) || (length == 3 && c >= 0x800) || (length == 4 && c >= 0x10000);
    if (shortest && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF)) {
        const int code = UnicodeToCp437(c);
        if (code >= 0) emit.Character(static_cast<std::uint8_t>(code));
    }
    return length;
}

std::size_t DecodeOne(const std::uint8_t* p, std::size_t n, Emitter& emit) {
    const std::uint8_t b = p[0];
    if (b == Escape) return DecodeEscape(p, n, emit);
    if (b >= 0x80) return DecodeUtf8(p, n, emit);
    if (b == CtrlC) {
        emit.Break();
    } else if (b == CtrlZ) {
        emit.Suspend();
    } else if (b == 0x00) {
        emit.Extended(CtrlAtScan);
    } else if (b == 0x7F) {
        emit.Character(Backspace);  // terminals send DEL for the Backspace key
    } else {
        emit.Character(b);
    }
    return 1;
}

}  // namespace

void KeyDecoder::Feed(const std::uint8_t* bytes, std::size_t count, Nanos now) {
    if (count == 0) return;
    Pending.insert(Pending.end(), bytes, bytes + count);
    LastByte = now;
    Decode(false);
}

void KeyDecoder::Expire(Nanos now) {
    if (!Pending.empty() && now >= Deadline()) Decode(true);
}

std::vector<TerminalInput> KeyDecoder::Take() { return std::exchange(Ready, {}); }

void KeyDecoder::Decode(bool settle) {
    Emitter emit(Ready);
    std::size_t at = 0;
    while (at < Pending.size()) {
        const std::size_t used = DecodeOne(&Pending[at], Pending.size() - at, emit);
        if (used > 0) {
            at += used;
            continue;
        }
        if (!settle && Pending.size() - at < LongestSequence) break;
        // Nothing more is coming: an Esc on its own is the key, the bytes after it count as typed;
        // an unfinished character is dropped.
        if (Pending[at] == Escape) {
            emit.Character(Escape);
            ++at;
        } else {
            at = Pending.size();
        }
    }
    Pending.erase(Pending.begin(), Pending.begin() + static_cast<std::ptrdiff_t>(at));
}
