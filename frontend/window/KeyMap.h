#pragma once
// From SDL's key events to what the PC keyboard would have delivered: a character and a scan code,
// Ctrl-Break, or one of the window's own commands.

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Keyboard.h"

enum class KeyAction { None, Key, Break, Screenshot, ToggleFullscreen };

struct KeyResult {
    KeyAction What = KeyAction::None;
    KeyEntry Key;
};

// A key pressed with these modifiers. Keys that type a character give None: their character comes from
// the text input that follows, so that the keyboard layout decides it.
KeyResult TranslateKeyDown(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t modifiers);

// Whether the text input that follows a key pressed with these modifiers is to be dropped, because
// the key press itself was the key (Alt and Ctrl combinations).
bool KeyPressOwnsItsText(std::uint16_t modifiers);

// The code page 437 codes of the characters of a text input event, leaving out the blank (Space comes
// from its key event), characters that code page 437 lacks and malformed UTF-8.
std::vector<std::uint8_t> TextToCp437(std::string_view utf8);

// The host's own key combinations, as they are documented for the user.
inline constexpr const char* ScreenshotKeyName = "Ctrl+Shift+S";
inline constexpr const char* FullscreenKeyName = "Alt+Enter";
