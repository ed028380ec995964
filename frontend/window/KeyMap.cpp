#include "frontend/window/KeyMap.h"

#include <array>

namespace {

struct NamedKey {
    SDL_Scancode Scancode;
    PcKey Key;
};

// The keys SDL numbers out of line; letters and digits follow from their ranges below.
constexpr std::array<NamedKey, 40> NamedKeys = {{
    {SDL_SCANCODE_ESCAPE, PcKey::Escape},       {SDL_SCANCODE_BACKSPACE, PcKey::Backspace},
    {SDL_SCANCODE_TAB, PcKey::Tab},             {SDL_SCANCODE_RETURN, PcKey::Enter},
    {SDL_SCANCODE_KP_ENTER, PcKey::KeypadEnter}, {SDL_SCANCODE_SPACE, PcKey::Space},
    {SDL_SCANCODE_F1, PcKey::F1},               {SDL_SCANCODE_F2, PcKey::F2},
    {SDL_SCANCODE_F3, PcKey::F3},               {SDL_SCANCODE_F4, PcKey::F4},
    {SDL_SCANCODE_F5, PcKey::F5},               {SDL_SCANCODE_F6, PcKey::F6},
    {SDL_SCANCODE_F7, PcKey::F7},               {SDL_SCANCODE_F8, PcKey::F8},
    {SDL_SCANCODE_F9, PcKey::F9},               {SDL_SCANCODE_F10, PcKey::F10},
    {SDL_SCANCODE_F11, PcKey::F11},             {SDL_SCANCODE_F12, PcKey::F12},
    {SDL_SCANCODE_HOME, PcKey::Home},           {SDL_SCANCODE_UP, PcKey::Up},
    {SDL_SCANCODE_PAGEUP, PcKey::PageUp},       {SDL_SCANCODE_LEFT, PcKey::Left},
    {SDL_SCANCODE_RIGHT, PcKey::Right},         {SDL_SCANCODE_END, PcKey::End},
    {SDL_SCANCODE_DOWN, PcKey::Down},           {SDL_SCANCODE_PAGEDOWN, PcKey::PageDown},
    {SDL_SCANCODE_INSERT, PcKey::Insert},       {SDL_SCANCODE_DELETE, PcKey::Delete},
    {SDL_SCANCODE_KP_7, PcKey::Keypad7},        {SDL_SCANCODE_KP_8, PcKey::Keypad8},
    {SDL_SCANCODE_KP_9, PcKey::Keypad9},        {SDL_SCANCODE_KP_4, PcKey::Keypad4},
    {SDL_SCANCODE_KP_6, PcKey::Keypad6},        {SDL_SCANCODE_KP_1, PcKey::Keypad1},
    {SDL_SCANCODE_KP_2, PcKey::Keypad2},        {SDL_SCANCODE_KP_3, PcKey::Keypad3},
    {SDL_SCANCODE_KP_0, PcKey::Keypad0},        {SDL_SCANCODE_KP_PERIOD, PcKey::KeypadPeriod},
    {SDL_SCANCODE_PAUSE, PcKey::Pause},         {SDL_SCANCODE_CANCEL, PcKey::Cancel},
}};

// SDL numbers the letter keys A to Z in alphabetical order and the digit keys 1 to 9 and 0 in the order
// of the keyboard row, as PcKey does.
PcKey PcKeyOf(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<PcKey>(static_cast<int>(PcKey::A) + (scancode - SDL_SCANCODE_A));
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
        return static_cast<PcKey>(static_cast<int>(PcKey::Digit1) + (scancode - SDL_SCANCODE_1));
    for (const NamedKey& named : NamedKeys) {
        if (named.Scancode == scancode) return named.Key;
    }
    return PcKey::None;
}

// Left Alt only: on many layouts the right one is AltGr, which types characters.
constexpr std::uint16_t AltForKeys = KMOD_LALT;

}  // namespace

KeyResult TranslateKeyDown(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t modifiers) {
    KeyModifiers held;
    held.Shift = (modifiers & KMOD_SHIFT) != 0;
    held.Ctrl = (modifiers & KMOD_CTRL) != 0;
    held.Alt = (modifiers & AltForKeys) != 0;
    held.AnyAlt = (modifiers & KMOD_ALT) != 0 && (modifiers & KMOD_MODE) == 0;
    held.NumLock = (modifiers & KMOD_NUM) != 0;
    const char letter = keycode >= SDLK_a && keycode <= SDLK_z ? static_cast<char>('a' + (keycode - SDLK_a)) : '\0';
    return TranslatePcKey(PcKeyOf(scancode), letter, held);
}

bool KeyPressOwnsItsText(std::uint16_t modifiers) { return (modifiers & (KMOD_CTRL | AltForKeys)) != 0; }
