#include "frontend/window/KeyMap.h"

#include <array>

#include "platform/Cp437.h"

namespace {

constexpr KeyEntry None{0, 0};

// What a key without a character of its own delivers, alone and with Shift, Ctrl or Alt. An entry of
// 0, 0 delivers nothing. Where both are set the key comes with its character, otherwise as 0 and scan.
struct SpecialKey {
    SDL_Scancode Scancode;
    KeyEntry Plain;
    KeyEntry Shift;
    KeyEntry Ctrl;
    KeyEntry Alt;
    bool KeypadDigit = false;  // with Num Lock on it types its digit through text input instead
};

constexpr KeyEntry Extended(std::uint8_t scan) { return {0, scan}; }

constexpr std::array<SpecialKey, 38> SpecialKeys = {{
    {SDL_SCANCODE_ESCAPE, {0x1B, 0x01}, {0x1B, 0x01}, {0x1B, 0x01}, Extended(0x01)},
    {SDL_SCANCODE_BACKSPACE, {0x08, 0x0E}, {0x08, 0x0E}, {0x7F, 0x0E}, Extended(0x0E)},
    {SDL_SCANCODE_TAB, {0x09, 0x0F}, Extended(0x0F), Extended(0x94), Extended(0xA5)},
    {SDL_SCANCODE_RETURN, {0x0D, 0x1C}, {0x0D, 0x1C}, {0x0A, 0x1C}, Extended(0x1C)},
    {SDL_SCANCODE_KP_ENTER, {0x0D, 0xE0}, {0x0D, 0xE0}, {0x0A, 0xE0}, Extended(0xA6)},
    {SDL_SCANCODE_SPACE, {0x20, 0x39}, {0x20, 0x39}, {0x20, 0x39}, {0x20, 0x39}},
    {SDL_SCANCODE_F1, Extended(0x3B), Extended(0x54), Extended(0x5E), Extended(0x68)},
    {SDL_SCANCODE_F2, Extended(0x3C), Extended(0x55), Extended(0x5F), Extended(0x69)},
    {SDL_SCANCODE_F3, Extended(0x3D), Extended(0x56), Extended(0x60), Extended(0x6A)},
    {SDL_SCANCODE_F4, Extended(0x3E), Extended(0x57), Extended(0x61), Extended(0x6B)},
    {SDL_SCANCODE_F5, Extended(0x3F), Extended(0x58), Extended(0x62), Extended(0x6C)},
    {SDL_SCANCODE_F6, Extended(0x40), Extended(0x59), Extended(0x63), Extended(0x6D)},
    {SDL_SCANCODE_F7, Extended(0x41), Extended(0x5A), Extended(0x64), Extended(0x6E)},
    {SDL_SCANCODE_F8, Extended(0x42), Extended(0x5B), Extended(0x65), Extended(0x6F)},
    {SDL_SCANCODE_F9, Extended(0x43), Extended(0x5C), Extended(0x66), Extended(0x70)},
    {SDL_SCANCODE_F10, Extended(0x44), Extended(0x5D), Extended(0x67), Extended(0x71)},
    {SDL_SCANCODE_F11, Extended(0x85), Extended(0x87), Extended(0x89), Extended(0x8B)},
    {SDL_SCANCODE_F12, Extended(0x86), Extended(0x88), Extended(0x8A), Extended(0x8C)},
    {SDL_SCANCODE_HOME, Extended(0x47), Extended(0x47), Extended(0x77), Extended(0x97)},
    {SDL_SCANCODE_UP, Extended(0x48), Extended(0x48), Extended(0x8D), Extended(0x98)},
    {SDL_SCANCODE_PAGEUP, Extended(0x49), Extended(0x49), Extended(0x84), Extended(0x99)},
    {SDL_SCANCODE_LEFT, Extended(0x4B), Extended(0x4B), Extended(0x73), Extended(0x9B)},
    {SDL_SCANCODE_RIGHT, Extended(0x4D), Extended(0x4D), Extended(0x74), Extended(0x9D)},
    {SDL_SCANCODE_END, Extended(0x4F), Extended(0x4F), Extended(0x75), Extended(0x9F)},
    {SDL_SCANCODE_DOWN, Extended(0x50), Extended(0x50), Extended(0x91), Extended(0xA0)},
    {SDL_SCANCODE_PAGEDOWN, Extended(0x51), Extended(0x51), Extended(0x76), Extended(0xA1)},
    {SDL_SCANCODE_INSERT, Extended(0x52), Extended(0x52), Extended(0x92), Extended(0xA2)},
    {SDL_SCANCODE_DELETE, Extended(0x53), Extended(0x53), Extended(0x93), Extended(0xA3)},
    {SDL_SCANCODE_KP_7, Extended(0x47), Extended(0x47), Extended(0x77), None, true},
    {SDL_SCANCODE_KP_8, Extended(0x48), Extended(0x48), Extended(0x8D), None, true},
    {SDL_SCANCODE_KP_9, Extended(0x49), Extended(0x49), Extended(0x84), None, true},
    {SDL_SCANCODE_KP_4, Extended(0x4B), Extended(0x4B), Extended(0x73), None, true},
    {SDL_SCANCODE_KP_6, Extended(0x4D), Extended(0x4D), Extended(0x74), None, true},
    {SDL_SCANCODE_KP_1, Extended(0x4F), Extended(0x4F), Extended(0x75), None, true},
    {SDL_SCANCODE_KP_2, Extended(0x50), Extended(0x50), Extended(0x91), None, true},
    {SDL_SCANCODE_KP_3, Extended(0x51), Extended(0x51), Extended(0x76), None, true},
    {SDL_SCANCODE_KP_0, Extended(0x52), Extended(0x52), Extended(0x92), None, true},
    {SDL_SCANCODE_KP_PERIOD, Extended(0x53), Extended(0x53), Extended(0x93), None, true},
}};

// The PC scan codes of the letter keys A to Z (SDL numbers them in alphabetical order) and of the
// digit keys 1 to 9 and 0 (in the order of the keyboard row).
constexpr std::array<std::uint8_t, 26> LetterScans = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                      0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                      0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr std::uint8_t AltDigitScanFirst = 0x78;  // Alt+1 ... Alt+0 give 78h ... 81h

// Left Alt only: on many layouts the right one is AltGr, which types characters.
constexpr std::uint16_t AltForKeys = KMOD_LALT;

}  // namespace

KeyResult TranslateKeyDown(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t modifiers) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool alt = (modifiers & AltForKeys) != 0;
    const bool anyAlt = (modifiers & KMOD_ALT) != 0 && (modifiers & KMOD_MODE) == 0;

    // The window's own commands come first; the program never sees these keys.
    if (ctrl && shift && !anyAlt && keycode == SDLK_s) return {KeyAction::Screenshot, {}};
    if (anyAlt && !ctrl && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER))
        return {KeyAction::ToggleFullscreen, {}};
    if (ctrl && (keycode == SDLK_c || scancode == SDL_SCANCODE_PAUSE || scancode == SDL_SCANCODE_CANCEL))
        return {KeyAction::Break, {}};

    for (const SpecialKey& key : SpecialKeys) {
        if (key.Scancode != scancode) continue;
        if (key.KeypadDigit && (modifiers & KMOD_NUM) != 0) return {};
        const KeyEntry entry = alt ? key.Alt : ctrl ? key.Ctrl : shift ? key.Shift : key.Plain;
        if (entry.Character == 0 && entry.Scan == 0) return {};
        return {KeyAction::Key, entry};
    }

    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        const std::uint8_t scan = LetterScans[static_cast<std::size_t>(scancode - SDL_SCANCODE_A)];
        if (alt) return {KeyAction::Key, Extended(scan)};
        // Ctrl with the layout's letter gives its control code, 01h for A to 1Ah for Z.
        if (ctrl && keycode >= SDLK_a && keycode <= SDLK_z)
            return {KeyAction::Key, {static_cast<std::uint8_t>(keycode - SDLK_a + 1), scan}};
        return {};
    }
    if (alt && scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
        return {KeyAction::Key, Extended(static_cast<std::uint8_t>(AltDigitScanFirst + (scancode - SDL_SCANCODE_1)))};
    return {};
}

bool KeyPressOwnsItsText(std::uint16_t modifiers) { return (modifiers & (KMOD_CTRL | AltForKeys)) != 0; }

std::vector<std::uint8_t> TextToCp437(std::string_view utf8) {
    std::vector<std::uint8_t> codes;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i++]);
        int extra = 0;
        char32_t c = lead;
        if (lead >= 0xF0 && lead < 0xF8) {
            extra = 3;
            c = lead & 0x07;
        } else if (lead >= 0xE0) {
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
            if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
                wellFormed = false;
                break;
            }
            c = (c << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
        }
        if (!wellFormed || c == U' ' || c < 0x20) continue;
        const int code = UnicodeToCp437(c);
        if (code > 0) codes.push_back(static_cast<std::uint8_t>(code));
    }
    return codes;
}
