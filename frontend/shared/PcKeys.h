#pragma once
// The PC keyboard as every front end with key events sees it: keys named by their place on the board,
// and what the PC's keyboard handler delivers for each, alone and with Shift, Ctrl or Alt. A front end
// maps its own key names (SDL's scancodes, the browser's key codes) to these and keeps nothing else.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Keyboard.h"

enum class PcKey : std::uint8_t {
    None,
    Escape, Backspace, Tab, Enter, KeypadEnter, Space,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Home, Up, PageUp, Left, Right, End, Down, PageDown, Insert, Delete,
    Keypad7, Keypad8, Keypad9, Keypad4, Keypad6, Keypad1, Keypad2, Keypad3, Keypad0, KeypadPeriod,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    Pause, Cancel,
};

struct KeyModifiers {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;      // the Alt that makes Alt keys: the left one (the right one is AltGr on many layouts)
    bool AnyAlt = false;   // either Alt, not as AltGr: for the host's own Alt+Enter
    bool NumLock = false;  // the keypad's digit keys type their digits instead
};

enum class KeyAction { None, Key, Break, Screenshot, ToggleFullscreen };

struct KeyResult {
    KeyAction What = KeyAction::None;
    KeyEntry Key;
};

// A key pressed with these modifiers; `layoutLetter` is the letter 'a' to 'z' that the keyboard layout
// puts on the key, or 0. Keys that type a character give None: their character comes from the text the
// front end receives, so that the layout decides it.
KeyResult TranslatePcKey(PcKey key, char layoutLetter, KeyModifiers modifiers);

// The code page 437 codes of typed text in UTF-8, leaving out the blank (Space comes from its key),
// control characters, characters that code page 437 lacks and malformed UTF-8.
std::vector<std::uint8_t> TextToCp437(std::string_view utf8);

