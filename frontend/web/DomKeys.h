#pragma once
// From the browser's key events to the PC keyboard (frontend/shared/PcKeys.h): `KeyboardEvent.code`
// names the key's place, `KeyboardEvent.key` the character the layout types with it.

#include <cstdint>
#include <string_view>

#include "frontend/shared/PcKeys.h"

// The modifier state of a key event, as bits: the page's script sends them in this form.
namespace DomModifier {
inline constexpr int Shift = 1;
inline constexpr int Ctrl = 2;
inline constexpr int Alt = 4;
inline constexpr int AltGraph = 8;  // getModifierState("AltGraph"): the layout's third level, which types
inline constexpr int NumLock = 16;
}  // namespace DomModifier

// The page's way out of the screen, which no key of the program needs: Ctrl+M (the letter the layout
// puts on the key). While the screen has the focus, Tab and the other keys are the program's.
bool LeavesTheScreen(std::string_view key, int modifiers);
// What the page's script is told of it, beside the values of KeyAction.
inline constexpr int LeaveScreenAction = 5;

// The page's own two keys beside it, which no key of the program needs either and which the common
// screen readers leave to the page in every mode (their own keys go with Insert, Caps Lock or
// Ctrl+Option, and in a browse mode with single letters, Shift and Alt+Shift: Orca's lists of headings
// and links), as the browsers do: Ctrl+Shift+V reads the whole screen out ("vorlesen"), Ctrl+Shift+H
// opens the keyboard help. The letter is the layout's, or the key's place where the layout types none.
bool ReadsTheScreen(std::string_view code, std::string_view key, int modifiers);
bool OpensTheHelp(std::string_view code, std::string_view key, int modifiers);
inline constexpr int ReadOutAction = 6;
inline constexpr int HelpAction = 7;

// The key `code` names; None for a key the PC keyboard has not.
PcKey PcKeyOfDomCode(std::string_view code);

// A key pressed: a key of the PC, Ctrl-Break or one of the page's own commands; a key that types its
// character gives that character (scan code 0, as typed text in the window). None for the rest, which
// the page leaves to the browser.
KeyResult TranslateDomKeyDown(std::string_view code, std::string_view key, int modifiers);
