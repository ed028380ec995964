#pragma once
// Text as people hand it in: UTF-8, or Windows-1252 where an older editor on a school's PC saved it; and
// the characters a line of a table or a report cannot show.

#include <string>
#include <string_view>

// Whether `text` is well-formed UTF-8 (no overlong form, no surrogate, nothing beyond U+10FFFF).
bool IsUtf8(std::string_view text);
// Windows-1252 text as UTF-8; its five unassigned bytes become the C1 controls of their value.
std::string Utf8FromWindows1252(std::string_view text);
// UTF-8 text with every control character (C0, DEL and C1, the tab and line ends among them) a blank.
std::string ControlsBlanked(std::string_view text);
