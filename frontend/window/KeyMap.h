#pragma once
// From SDL's key events to the PC keyboard's keys (frontend/shared/PcKeys.h): SDL's scancodes name the
// key's place, its keycodes the layout's letter on it.

#include <SDL.h>

#include <cstdint>

#include "frontend/shared/PcKeys.h"

// A key pressed with these modifiers. Keys that type a character give None: their character comes from
// the text input that follows, so that the keyboard layout decides it.
KeyResult TranslateKeyDown(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t modifiers);

// Whether the text input that follows a key pressed with these modifiers is to be dropped, because
// the key press itself was the key (Alt and Ctrl combinations).
bool KeyPressOwnsItsText(std::uint16_t modifiers);
