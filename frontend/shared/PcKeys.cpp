/*
 * Turns a key press into one result and typed text into code page 437 bytes, so that each
 * character arrives by one of the two paths. TranslatePcKey tries the host's commands, then the
 * table of special keys, then letters and Alt with a digit; the first match decides. Where the
 * layout decides the character it returns no action, and the character comes through TextToCp437
 * instead. That function drops the blank because the Space row of the table already delivers it.
 * Neither function keeps anything between calls.
 */
#include "frontend/shared/PcKeys.h"

#include <array>

#include "platform/Cp437.h"

namespace {

constexpr KeyEntry None{0, 0};

// What a key without a character of its own delivers, alone and with Shift, Ctrl or Alt. An entry of
// 0, 0 delivers nothing. Where both are set the key comes with its character, otherwise as 0 and scan.
struct SpecialKey {
    PcKey Key;
    KeyEntry Plain;
    KeyEntry Shift;
    KeyEntry Ctrl;
    KeyEntry Alt;
    bool KeypadDigit = false;  // with Num Lock on it types its digit through text input instead
};

constexpr KeyEntry Extended(std::uint8_t scan) { return {0, scan}; }

// Searched by key, so the order of the rows is free. The size must follow the number of rows: too
// small does not compile, too large adds zeroed rows for PcKey::None, which deliver nothing.
constexpr std::array<SpecialKey, 38> SpecialKeys = {{
    {PcKey::Escape, {0x1B, 0x01}, {0x1B, 0x01}, {0x1B, 0x01}, Extended(0x01)},
    {PcKey::Backspace, {0x08, 0x0E}, {0x08, 0x0E}, {0x7F, 0x0E}, Extended(0x0E)},
    {PcKey::Tab, {0x09, 0x0F}, Extended(0x0F), Extended(0x94), Extended(0xA5)},
    {PcKey::Enter, {0x0D, 0x1C}, {0x0D, 0x1C}, {0x0A, 0x1C}, Extended(0x1C)},
    {PcKey::KeypadEnter, {0x0D, 0xE0}, {0x0D, 0xE0}, {0x0A, 0xE0}, Extended(0xA6)},
    {PcKey::Space, {0x20, 0x39}, {0x20, 0x39}, {0x20, 0x39}, {0x20, 0x39}},
    {PcKey::F1, Extended(0x3B), Extended(0x54), Extended(0x5E), Extended(0x68)},
    {PcKey::F2, Extended(0x3C), Extended(0x55), Extended(0x5F), Extended(0x69)},
    {PcKey::F3, Extended(0x3D), Extended(0x56), Extended(0x60), Extended(0x6A)},
    {PcKey::F4, Extended(0x3E), Extended(0x57), Extended(0x61), Extended(0x6B)},
    {PcKey::F5, Extended(0x3F), Extended(0x58), Extended(0x62), Extended(0x6C)},
    {PcKey::F6, Extended(0x40), Extended(0x59), Extended(0x63), Extended(0x6D)},
    {PcKey::F7, Extended(0x41), Extended(0x5A), Extended(0x64), Extended(0x6E)},
    {PcKey::F8, Extended(0x42), Extended(0x5B), Extended(0x65), Extended(0x6F)},
    {PcKey::F9, Extended(0x43), Extended(0x5C), Extended(0x66), Extended(0x70)},
    {PcKey::F10, Extended(0x44), Extended(0x5D), Extended(0x67), Extended(0x71)},
    {PcKey::F11, Extended(0x85), Extended(0x87), Extended(0x89), Extended(0x8B)},
    {PcKey::F12, Extended(0x86), Extended(0x88), Extended(0x8A), Extended(0x8C)},
    {PcKey::Home, Extended(0x47), Extended(0x47), Extended(0x77), Extended(0x97)},
    {PcKey::Up, Extended(0x48), Extended(0x48), Extended(0x8D), Extended(0x98)},
    {PcKey::PageUp, Extended(0x49), Extended(0x49), Extended(0x84), Extended(0x99)},
    {PcKey::Left, Extended(0x4B), Extended(0x4B), Extended(0x73), Extended(0x9B)},
    {PcKey::Right, Extended(0x4D), Extended(0x4D), Extended(0x74), Extended(0x9D)},
    {PcKey::End, Extended(0x4F), Extended(0x4F), Extended(0x75), Extended(0x9F)},
    {PcKey::Down, Extended(0x50), Extended(0x50), Extended(0x91), Extended(0xA0)},
    {PcKey::PageDown, Extended(0x51), Extended(0x51), Extended(0x76), Extended(0xA1)},
    {PcKey::Insert, Extended(0x52), Extended(0x52), Extended(0x92), Extended(0xA2)},
    {PcKey::Delete, Extended(0x53), Extended(0x53), Extended(0x93), Extended(0xA3)},
    {PcKey::Keypad7, Extended(0x47), Extended(0x47), Extended(0x77), None, true},
    {PcKey::Keypad8, Extended(0x48), Extended(0x48), Extended(0x8D), None, true},
    {PcKey::Keypad9, Extended(0x49), Extended(0x49), Extended(0x84), None, true},
    {PcKey::Keypad4, Extended(0x4B), Extended(0x4B), Extended(0x73), None, true},
    {PcKey::Keypad6, Extended(0x4D), Extended(0x4D), Extended(0x74), None, true},
    {PcKey::Keypad1, Extended(0x4F), Extended(0x4F), Extended(0x75), None, true},
    {PcKey::Keypad2, Extended(0x50), Extended(0x50), Extended(0x91), None, true},
    {PcKey::Keypad3, Extended(0x51), Extended(0x51), Extended(0x76), None, true},
    {PcKey::Keypad0, Extended(0x52), Extended(0x52), Extended(0x92), None, true},
    {PcKey::KeypadPeriod, Extended(0x53), Extended(0x53), Extended(0x93), None, true},
}};

// The PC scan codes of the letter keys A to Z and of the digit keys 1 to 9 and 0 (in the order of the
// keyboard row).
constexpr std::array<std::uint8_t, 26> LetterScans = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                      0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                      0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr std::uint8_t AltDigitScanFirst = 0x78;  // Alt+1 ... Alt+0 give 78h ... 81h

// Compares positions in the enum, so the letters and the digits must each stay together in PcKey,
// in the order declared there.
bool IsIn(PcKey key, PcKey first, PcKey last) {
    return static_cast<int>(key) >= static_cast<int>(first) && static_cast<int>(key) <= static_cast<int>(last);
}
int Offset(PcKey key, PcKey first) { return static_cast<int>(key) - static_cast<int>(first); }

}  // namespace

KeyResult TranslatePcKey(PcKey key, char layoutLetter, KeyModifiers modifiers) {
    const bool shift = modifiers.Shift;
    const bool ctrl = modifiers.Ctrl;
    const bool alt = modifiers.Alt;
    const bool anyAlt = modifiers.AnyAlt;

    // The host's own commands come first; the program never sees these keys.
    if (ctrl && shift && !anyAlt && layoutLetter == 's') return {KeyAction::Screenshot, {}};
    // Tested before the table, which would otherwise deliver Enter to the program. With Ctrl held
    // as well the key goes on to the table.
    if (anyAlt && !ctrl && (key == PcKey::Enter || key == PcKey::KeypadEnter)) return {KeyAction::ToggleFullscreen, {}};
    // Shift and Alt are not looked at here, so Ctrl+Alt+C breaks too instead of giving an Alt key
    // below.
    if (ctrl && (layoutLetter == 'c' || key == PcKey::Pause || key == PcKey::Cancel)) return {KeyAction::Break, {}};

    for (const SpecialKey& special : SpecialKeys) {
        if (special.Key != key) continue;
        // The digit arrives as text, so delivering the cursor key too would make one press count
        // twice. This holds whatever other modifiers are down.
        if (special.KeypadDigit && modifiers.NumLock) return {};
        // Only one column applies when several modifiers are held: Alt goes before Ctrl and Ctrl
        // before Shift. Ctrl+Shift+F1 thus gives 5Eh, the Ctrl entry.
        const KeyEntry entry = alt ? special.Alt : ctrl ? special.Ctrl : shift ? special.Shift : special.Plain;
        if (entry.Character == 0 && entry.Scan == 0) return {};
        return {KeyAction::Key, entry};
    }

    // The scan code follows the key's place, the control code the layout's letter. Where the
    // layout puts 'z' on the key PcKey::Y, Ctrl gives character 1Ah with scan 15h.
    if (IsIn(key, PcKey::A, PcKey::Z)) {
        const std::uint8_t scan = LetterScans[static_cast<std::size_t>(Offset(key, PcKey::A))];
        if (alt) return {KeyAction::Key, Extended(scan)};
        // Ctrl with the layout's letter gives its control code, 01h for A to 1Ah for Z.
        if (ctrl && layoutLetter >= 'a' && layoutLetter <= 'z')
            return {KeyAction::Key, {static_cast<std::uint8_t>(layoutLetter - 'a' + 1), scan}};
        // A plain or shifted letter ends here, as its character comes as text; so does Ctrl on a
        // key without a layout letter.
        return {};
    }
    // Digit0 stands after Digit9 in the enum, so its offset is 9 and Alt+0 gives 78h + 9 = 81h.
    if (alt && IsIn(key, PcKey::Digit1, PcKey::Digit0))
        return {KeyAction::Key, Extended(static_cast<std::uint8_t>(AltDigitScanFirst + Offset(key, PcKey::Digit1)))};
    return {};
}

std::vector<std::uint8_t> TextToCp437(std::string_view utf8) {
    std::vector<std::uint8_t> codes;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i++]);
        // The number of continuation bytes still to come; -1 marks a byte that cannot start a
        // character.
        int extra = 0;
        char32_t c = lead;
        if (lead >= 0xF0 && lead < 0xF8) {
            extra = 3;
            c = lead & 0x07;
        } else if (lead >= 0xE0) {
            // Leads from F8h up also land in this branch, since the one before took only F0h to
            // F7h; they are rejected here.
            extra = lead < 0xF0 ? 2 : -1;
            c = lead & 0x0F;
        } else if (lead >= 0xC0) {
            extra = 1;
            c = lead & 0x1F;
        } else if (lead >= 0x80) {
            extra = -1;
        }
        bool wellFormed = extra >= 0;
        for (int k = 0; k < extra && wellFormed; ++k) {
            // The byte that breaks a sequence is not consumed, so the outer loop reads it as a new
            // lead: C3h 41h loses the C3h but still gives 'A'. A sequence cut off by the end of
            // the text is dropped, not kept for the next call.
            if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
                wellFormed = false;
                break;
            }
            // Each continuation byte adds six bits: C3h A9h gives 3 * 64 + 29h = E9h.
            c = (c << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
        }
        if (!wellFormed || c == U' ' || c < 0x20) continue;
        const int code = UnicodeToCp437(c);
        // The result is tested as an int before it is narrowed to a byte; a negative one would
        // otherwise turn into some valid code.
        if (code > 0) codes.push_back(static_cast<std::uint8_t>(code));
    }
    return codes;
}
