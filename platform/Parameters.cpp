#include "platform/Parameters.h"

std::vector<Text> SplitCommandLine(std::string_view commandTail) {
    std::vector<Text> words;
    bool inWord = false;
    for (const char c : commandTail) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte <= ' ') {
            inWord = false;
            continue;
        }
        if (!inWord) words.emplace_back();
        inWord = true;
        words.back().Append(byte);  // a full word drops the rest of its bytes
    }
    return words;
}
