#include "frontend/web/DomKeys.h"

#include <array>
#include <vector>

namespace {

struct NamedKey {
    std::string_view Code;
    PcKey Key;
};

// The UI Events names of the keys; letters ("KeyA") and digits ("Digit1") follow from their names below.
constexpr std::array<NamedKey, 40> NamedKeys = {{
    {"Escape", PcKey::Escape},        {"Backspace", PcKey::Backspace},   {"Tab", PcKey::Tab},
    {"Enter", PcKey::Enter},          {"NumpadEnter", PcKey::KeypadEnter}, {"Space", PcKey::Space},
    {"F1", PcKey::F1},                {"F2", PcKey::F2},                 {"F3", PcKey::F3},
    {"F4", PcKey::F4},                {"F5", PcKey::F5},                 {"F6", PcKey::F6},
    {"F7", PcKey::F7},                {"F8", PcKey::F8},                 {"F9", PcKey::F9},
    {"F10", PcKey::F10},              {"F11", PcKey::F11},               {"F12", PcKey::F12},
    {"Home", PcKey::Home},            {"ArrowUp", PcKey::Up},            {"PageUp", PcKey::PageUp},
    {"ArrowLeft", PcKey::Left},       {"ArrowRight", PcKey::Right},      {"End", PcKey::End},
    {"ArrowDown", PcKey::Down},       {"PageDown", PcKey::PageDown},     {"Insert", PcKey::Insert},
    {"Delete", PcKey::Delete},        {"Numpad7", PcKey::Keypad7},       {"Numpad8", PcKey::Keypad8},
    {"Numpad9", PcKey::Keypad9},      {"Numpad4", PcKey::Keypad4},       {"Numpad6", PcKey::Keypad6},
    {"Numpad1", PcKey::Keypad1},      {"Numpad2", PcKey::Keypad2},       {"Numpad3", PcKey::Keypad3},
    {"Numpad0", PcKey::Keypad0},      {"NumpadDecimal", PcKey::KeypadPeriod}, {"Pause", PcKey::Pause},
    {"Cancel", PcKey::Cancel},
}};

// The layout's letter on the key, 'a' to 'z', from the character it types; 0 for any other.
char LayoutLetter(std::string_view key) {
    if (key.size() != 1) return '\0';
    const char c = key[0];
    if (c >= 'a' && c <= 'z') return c;
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return '\0';
}

// Whether `key` is one character (a named key such as "Enter" or "Dead" is longer).
bool IsOneCharacter(std::string_view key) {
    if (key.empty()) return false;
    const auto lead = static_cast<unsigned char>(key[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return key.size() == length;
}

}  // namespace

bool LeavesTheScreen(std::string_view key, int modifiers) {
    using namespace DomModifier;
    return (modifiers & (Ctrl | Alt | Shift | AltGraph)) == Ctrl && LayoutLetter(key) == 'm';
}

namespace {

// The letter of a Ctrl+Shift key: the layout's where it types one, else the letter of the key's place.
bool CtrlShiftLetter(std::string_view code, std::string_view key, int modifiers, char letter) {
    using namespace DomModifier;
    if ((modifiers & (Ctrl | Alt | Shift | AltGraph)) != (Ctrl | Shift)) return false;
    const char typed = LayoutLetter(key);
    if (typed != '\0') return typed == letter;
    return code.size() == 4 && code.substr(0, 3) == "Key" && code[3] == letter - 'a' + 'A';
}

}  // namespace

bool ReadsTheScreen(std::string_view code, std::string_view key, int modifiers) {
    return CtrlShiftLetter(code, key, modifiers, 'v');
}

bool OpensTheHelp(std::string_view code, std::string_view key, int modifiers) {
    return CtrlShiftLetter(code, key, modifiers, 'h');
}

PcKey PcKeyOfDomCode(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<PcKey>(static_cast<int>(PcKey::A) + (code[3] - 'A'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') {
        const int row = code[5] == '0' ? 9 : code[5] - '1';  // the keyboard row runs 1 to 9, then 0
        return static_cast<PcKey>(static_cast<int>(PcKey::Digit1) + row);
    }
    for (const NamedKey& named : NamedKeys) {
        if (named.Code == code) return named.Key;
    }
    return PcKey::None;
}

KeyResult TranslateDomKeyDown(std::string_view code, std::string_view key, int modifiers) {
    const bool altGraph = (modifiers & DomModifier::AltGraph) != 0;
    KeyModifiers held;
    held.Shift = (modifiers & DomModifier::Shift) != 0;
    // AltGr comes to some systems' browsers as Ctrl and Alt together; with it, neither counts.
    held.Ctrl = !altGraph && (modifiers & DomModifier::Ctrl) != 0;
    held.Alt = !altGraph && (modifiers & DomModifier::Alt) != 0;
    held.AnyAlt = held.Alt;
    held.NumLock = (modifiers & DomModifier::NumLock) != 0;
    const KeyResult result = TranslatePcKey(PcKeyOfDomCode(code), LayoutLetter(key), held);
    if (result.What != KeyAction::None || held.Ctrl || held.Alt || !IsOneCharacter(key)) return result;
    const std::vector<std::uint8_t> codes = TextToCp437(key);
    if (codes.empty()) return {};
    return {KeyAction::Key, {codes.front(), 0}};
}
