// make_title ASSET_DIR OUT_CPP
//
// Turns the title art into the cell image the program copies to text memory in one block. ASSET_DIR holds
// art.txt (25 lines of 80 characters, UTF-8, each one a code page 437 character), colours.txt (25 lines of
// 80 colour keys, one per cell) and legend.txt (each key with its attribute byte); README.md there explains
// the format. Any fault is reported with its file, line and column, and nothing is written.

#include "platform/Cp437.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int Columns = 80;
constexpr int Rows = 25;

using Image = std::array<std::uint8_t, Rows * Columns * 2>;

// Where the cell at `row`, `column` (both from 0) keeps its character; its attribute follows.
std::size_t CellOffset(int row, int column) { return static_cast<std::size_t>((row * Columns + column) * 2); }

// A fault is named where it begins: the first wrong character, the first missing or extra one, or the
// first missing or extra line.
void Fault(const std::string& file, int line, int column, const std::string& message) {
    std::cerr << file << ":" << line << ":" << column << ": " << message << "\n";
}

std::optional<std::vector<std::string>> ReadLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << path << ": cannot open\n";
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Decodes one UTF-8 character from `text` at `at`, advancing `at`; nullopt for a malformed sequence.
std::optional<char32_t> DecodeUtf8(const std::string& text, std::size_t& at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned lead = byte(at);
    int extra = lead < 0x80             ? 0
                : (lead & 0xE0) == 0xC0 ? 1
                : (lead & 0xF0) == 0xE0 ? 2
                : (lead & 0xF8) == 0xF0 ? 3
                                        : -1;
    if (extra < 0 || at + static_cast<std::size_t>(extra) >= text.size()) return std::nullopt;
    constexpr std::array<char32_t, 4> Smallest = {0, 0x80, 0x800, 0x10000};
    char32_t c = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    bool overlong = c < Smallest[static_cast<std::size_t>(extra)];
    if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    at += static_cast<std::size_t>(extra) + 1;
    return c;
}

std::optional<unsigned> HexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    return std::nullopt;
}

bool CheckLineCount(const std::string& file, const std::vector<std::string>& lines) {
    if (lines.size() == Rows) return true;
    Fault(file, static_cast<int>(std::min<std::size_t>(lines.size(), Rows)) + 1, 1,
          std::to_string(lines.size()) + " lines, expected " + std::to_string(Rows));
    return false;
}

bool ReadCharacters(const std::string& dir, Image& image) {
    std::string file = dir + "/art.txt";
    std::optional<std::vector<std::string>> lines = ReadLines(file);
    if (!lines || !CheckLineCount(file, *lines)) return false;
    for (int row = 0; row < Rows; ++row) {
        const std::string& text = (*lines)[static_cast<std::size_t>(row)];
        std::size_t at = 0;
        int column = 0;
        while (at < text.size()) {
            std::optional<char32_t> c = DecodeUtf8(text, at);
            if (!c) {
                Fault(file, row + 1, column + 1, "malformed UTF-8");
                return false;
            }
            int code = UnicodeToCp437(*c);
            if (code < 0) {
                char message[64];
                std::snprintf(message, sizeof message, "U+%04X is not a code page 437 character",
                              static_cast<unsigned>(*c));
                Fault(file, row + 1, column + 1, message);
                return false;
            }
            if (column < Columns) image[CellOffset(row, column)] = static_cast<std::uint8_t>(code);
            ++column;
        }
        if (column != Columns) {
            Fault(file, row + 1, std::min(column, Columns) + 1,
                  std::to_string(column) + " characters, expected " + std::to_string(Columns));
            return false;
        }
    }
    return true;
}

// legend.txt: one key a line, "K HH  what it shows", with HH the attribute in hex; '#' starts a comment line.
bool ReadLegend(const std::string& dir, std::array<std::optional<std::uint8_t>, 128>& legend) {
    std::string file = dir + "/legend.txt";
    std::optional<std::vector<std::string>> lines = ReadLines(file);
    if (!lines) return false;
    for (std::size_t index = 0; index < lines->size(); ++index) {
        const std::string& text = (*lines)[index];
        int line = static_cast<int>(index) + 1;
        if (text.empty() || text[0] == '#') continue;
        unsigned char key = static_cast<unsigned char>(text[0]);
        std::optional<unsigned> high = text.size() >= 4 ? HexDigit(text[2]) : std::nullopt;
        std::optional<unsigned> low = text.size() >= 4 ? HexDigit(text[3]) : std::nullopt;
        if (key <= ' ' || key >= 0x7F || text[1] != ' ' || !high || !low || (text.size() > 4 && text[4] != ' ')) {
            Fault(file, line, 1, "expected a key, a blank and two hex digits");
            return false;
        }
        unsigned attribute = *high * 16 + *low;
        if (attribute & 0x80) {
            Fault(file, line, 3, "attribute " + text.substr(2, 2) + " has the blink bit (bit 7) set");
            return false;
        }
        if (legend[key]) {
            Fault(file, line, 1, std::string("key '") + static_cast<char>(key) + "' given twice");
            return false;
        }
        legend[key] = static_cast<std::uint8_t>(attribute);
    }
    return true;
}

bool ReadAttributes(const std::string& dir, Image& image) {
    std::array<std::optional<std::uint8_t>, 128> legend{};
    if (!ReadLegend(dir, legend)) return false;
    std::string file = dir + "/colours.txt";
    std::optional<std::vector<std::string>> lines = ReadLines(file);
    if (!lines || !CheckLineCount(file, *lines)) return false;
    for (int row = 0; row < Rows; ++row) {
        const std::string& text = (*lines)[static_cast<std::size_t>(row)];
        for (std::size_t column = 0; column < text.size() && column < Columns; ++column) {
            unsigned char key = static_cast<unsigned char>(text[column]);
            if (key >= legend.size() || !legend[key]) {
                Fault(file, row + 1, static_cast<int>(column) + 1,
                      key < 0x80 ? std::string("colour key '") + static_cast<char>(key) + "' is not in legend.txt"
                                 : std::string("colour keys are ASCII characters"));
                return false;
            }
            image[CellOffset(row, static_cast<int>(column)) + 1] = *legend[key];
        }
        if (text.size() != Columns) {
            Fault(file, row + 1, static_cast<int>(std::min<std::size_t>(text.size(), Columns)) + 1,
                  std::to_string(text.size()) + " keys, expected " + std::to_string(Columns));
            return false;
        }
    }
    return true;
}

bool WriteImage(const char* path, const Image& image) {
    std::ofstream out(path);
    out << "// Generated by make_title from assets/title; do not edit.\n"
           "#include \"screen/TitleImage.h\"\n\n"
           "const std::array<std::uint8_t, 4000> TitleImage = {\n";
    char buffer[16];
    for (int row = 0; row < Rows; ++row) {
        std::snprintf(buffer, sizeof buffer, "    // row %d\n", row + 1);
        out << buffer;
        for (int cell = 0; cell < Columns; ++cell) {
            std::size_t at = CellOffset(row, cell);
            const char* gap = cell % 10 == 0 ? "    " : " ";
            std::snprintf(buffer, sizeof buffer, "%s0x%02X,0x%02X,", gap, image[at], image[at + 1]);
            out << buffer << (cell % 10 == 9 ? "\n" : "");
        }
    }
    out << "};\n";
    out.close();
    if (!out) {
        std::cerr << "make_title: cannot write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_title ASSET_DIR OUT_CPP\n";
        return 2;
    }
    Image image{};
    if (!ReadCharacters(argv[1], image) || !ReadAttributes(argv[1], image)) return 1;
    return WriteImage(argv[2], image) ? 0 : 1;
}
