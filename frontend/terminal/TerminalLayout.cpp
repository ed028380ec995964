#include "frontend/terminal/TerminalLayout.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "frontend/terminal/TerminalPage.h"

namespace {

// Breaks `text` into lines of at most `width` characters at blanks, cutting words longer than a line.
void AppendWrapped(std::string_view text, int width, std::vector<std::string>& lines) {
    const auto limit = static_cast<std::size_t>(std::max(width, 1));
    std::string line;
    while (!text.empty()) {
        const std::size_t wordEnd = std::min(text.find(' '), text.size());
        std::string_view word = text.substr(0, wordEnd);
        text.remove_prefix(std::min(wordEnd + 1, text.size()));
        while (!word.empty()) {
            const std::size_t room = line.empty() ? limit : (line.size() + 1 < limit ? limit - line.size() - 1 : 0);
            if (word.size() <= room) {
                if (!line.empty()) line += ' ';
                line += word;
                word = {};
            } else if (line.empty()) {
                line += word.substr(0, limit);
                word.remove_prefix(limit);
                lines.push_back(std::move(line));
                line.clear();
            } else {
                lines.push_back(std::move(line));
                line.clear();
            }
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
}

}  // namespace

PagePlacement PlacePage(int columns, int rows) {
    if (columns < TerminalPage::Columns || rows < TerminalPage::Rows) return {};
    return {true, (columns - TerminalPage::Columns) / 2, (rows - TerminalPage::Rows) / 2};
}

std::string TooSmallScreen(int columns, int rows) {
    // The sizes first: a very small terminal shows only the first lines.
    std::vector<std::string> lines;
    AppendWrapped("Terminal too small: 80 x 25 needed, " + std::to_string(columns) + " x " + std::to_string(rows) +
                      " found.",
                  columns, lines);
    AppendWrapped("Please make it larger; the program goes on meanwhile.", columns, lines);

    std::string out = "\x1b[0m\x1b[2J";
    const int shown = std::min(static_cast<int>(lines.size()), std::max(rows, 1));
    for (int i = 0; i < shown; ++i) {
        out += "\x1b[" + std::to_string(i + 1) + ";1H";
        out += lines[static_cast<std::size_t>(i)];
    }
    return out;
}
