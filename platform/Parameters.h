#pragma once
// The runtime's view of the command line: the words between runs of blanks and control characters.

#include <string_view>
#include <vector>

#include "platform/Text.h"

// Splits the text after the program name at every run of codes 0 to 32; quotes mean nothing. A word
// keeps at most its first 255 bytes; bytes above 127 are kept as they are.
std::vector<Text> SplitCommandLine(std::string_view commandTail);
