// make_font UNIFONT_HEX OUT_CPP
//
// Builds the adapter's built-in 8 x 16 code page 437 font from GNU Unifont's hex file (lines "XXXX:glyph",
// 32 hex digits for an 8-dot glyph, 64 for a 16-dot one) and writes it as the C++ table StandardFont.
// Line-drawing characters must join seamlessly with their neighbours on the screen: the tool draws the solid
// block elements by rule where the font differs, and refuses a font whose box-drawing strokes do not meet the
// cell edge exactly where their neighbours' strokes do, or whose shades do not tile.

#include "platform/Cp437.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

constexpr int GlyphRows = 16;
using Glyph = std::array<std::uint8_t, GlyphRows>;
using WideGlyph = std::array<std::uint16_t, GlyphRows>;

struct HexGlyph {
    WideGlyph Rows{};
    bool Wide = false;
};

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

std::optional<unsigned> ParseHex(const std::string& text) {
    if (text.empty() || text.size() > 8) return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        std::optional<int> digit = HexDigit(c);
        if (!digit) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(*digit);
    }
    return value;
}

// Reads the glyphs of the code points in `wanted` only; a malformed line among them is an error.
bool ReadUnifont(const char* path, const std::set<char32_t>& wanted, std::map<char32_t, HexGlyph>& glyphs) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "make_font: cannot open " << path << "\n";
        return false;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::optional<unsigned> codePoint = ParseHex(line.substr(0, colon));
        if (!codePoint || !wanted.contains(*codePoint)) continue;
        std::string digits = line.substr(colon + 1);
        if (!digits.empty() && digits.back() == '\r') digits.pop_back();
        if (digits.size() != 32 && digits.size() != 64) {
            std::cerr << "make_font: " << path << ":" << lineNumber << ": glyph of " << digits.size()
                      << " hex digits, expected 32 or 64\n";
            return false;
        }
        HexGlyph glyph;
        glyph.Wide = digits.size() == 64;
        std::size_t perRow = glyph.Wide ? 4 : 2;
        for (std::size_t row = 0; row < GlyphRows; ++row) {
            std::optional<unsigned> bits = ParseHex(digits.substr(row * perRow, perRow));
            if (!bits) {
                std::cerr << "make_font: " << path << ":" << lineNumber << ": not a hex glyph\n";
                return false;
            }
            glyph.Rows[row] = static_cast<std::uint16_t>(glyph.Wide ? *bits : *bits << 8);
        }
        glyphs[static_cast<char32_t>(*codePoint)] = glyph;
    }
    return true;
}

// A 16-dot glyph whose ink fits into 8 columns keeps those columns, centred where they allow; any wider
// glyph is squeezed by merging each pair of neighbouring columns.
Glyph Narrow(const WideGlyph& wide, bool& squeezed) {
    std::uint16_t ink = 0;
    for (std::uint16_t row : wide) ink = static_cast<std::uint16_t>(ink | row);
    Glyph narrow{};
    squeezed = false;
    if (ink == 0) return narrow;
    int left = std::countl_zero(ink);
    int right = 15 - std::countr_zero(ink);
    if (right - left < 8) {
        int start = std::clamp(left - (7 - (right - left)) / 2, 0, 8);
        for (int row = 0; row < GlyphRows; ++row) {
            narrow[row] = static_cast<std::uint8_t>(wide[row] >> (8 - start));
        }
        return narrow;
    }
    squeezed = true;
    for (int row = 0; row < GlyphRows; ++row) {
        unsigned merged = 0;
        for (int column = 0; column < 8; ++column) {
            if ((wide[row] >> (14 - 2 * column)) & 3u) merged |= 0x80u >> column;
        }
        narrow[row] = static_cast<std::uint8_t>(merged);
    }
    return narrow;
}

// The solid block elements: full block, lower half, left half, right half, upper half.
struct BlockRule {
    std::uint8_t Code;
    std::uint8_t Upper;  // scan lines 0 to 7
    std::uint8_t Lower;  // scan lines 8 to 15
};
constexpr std::array<BlockRule, 5> BlockRules = {{
    {0xDB, 0xFF, 0xFF},
    {0xDC, 0x00, 0xFF},
    {0xDD, 0xF0, 0xF0},
    {0xDE, 0x0F, 0x0F},
    {0xDF, 0xFF, 0x00},
}};

// The strokes of the box-drawing characters B3h to DAh as they leave the cell, in the order up, down,
// left, right: 0 none, 1 single line, 2 double line.
constexpr std::array<const char*, 0xDA - 0xB3 + 1> BoxArms = {
    "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200",  // B3h-BAh
    "0220", "2020", "2010", "1020", "0110", "1001", "1011", "0111",  // BBh-C2h
    "1101", "0011", "1111", "1102", "2201", "2002", "0202", "2022",  // C3h-CAh
    "0222", "2202", "0022", "2222", "1022", "2011", "0122", "0211",  // CBh-D2h
    "2001", "1002", "0102", "0201", "2211", "1122", "1010", "0101",  // D3h-DAh
};

enum Edge { Top, Bottom, Left, Right };

// The dots of one edge of the cell: a scan line for top and bottom, a column (top dot first) for the sides.
std::uint16_t EdgeDots(const Glyph& glyph, Edge edge) {
    if (edge == Top) return glyph[0];
    if (edge == Bottom) return glyph[GlyphRows - 1];
    std::uint16_t dots = 0;
    for (int row = 0; row < GlyphRows; ++row) {
        unsigned bit = edge == Left ? (glyph[row] >> 7) & 1u : glyph[row] & 1u;
        dots = static_cast<std::uint16_t>((dots << 1) | bit);
    }
    return dots;
}

// Every stroke must meet its edge exactly as the straight line of its weight does (the verticals B3h and BAh,
// the horizontals C4h and CDh); an edge without a stroke stays blank.
bool CheckBoxDrawing(const std::array<Glyph, 256>& font) {
    auto reference = [&](Edge edge, int weight) -> std::uint16_t {
        if (weight == 0) return 0;
        bool vertical = edge == Top || edge == Bottom;
        int code = vertical ? (weight == 1 ? 0xB3 : 0xBA) : (weight == 1 ? 0xC4 : 0xCD);
        return EdgeDots(font[code], edge);
    };
    constexpr std::array<const char*, 4> EdgeNames = {"top", "bottom", "left", "right"};
    bool good = true;
    for (int code = 0xB3; code <= 0xDA; ++code) {
        const char* arms = BoxArms[code - 0xB3];
        for (int edge = Top; edge <= Right; ++edge) {
            int weight = arms[edge] - '0';
            std::uint16_t expected = reference(static_cast<Edge>(edge), weight);
            if (EdgeDots(font[code], static_cast<Edge>(edge)) != expected || (weight != 0 && expected == 0)) {
                std::fprintf(stderr, "make_font: glyph %02Xh does not meet the %s edge as its neighbours do\n",
                             code, EdgeNames[edge]);
                good = false;
            }
        }
    }
    return good;
}

// The shades tile the screen without seams when their pattern repeats every 4 scan lines and every 4 dots.
bool CheckShades(const std::array<Glyph, 256>& font) {
    bool good = true;
    for (int code = 0xB0; code <= 0xB2; ++code) {
        for (int row = 0; row < GlyphRows; ++row) {
            std::uint8_t dots = font[code][row];
            if (dots != font[code][(row + 4) % GlyphRows] || std::rotl(dots, 4) != dots) {
                std::fprintf(stderr, "make_font: shade %02Xh does not tile: scan line %d\n", code, row);
                good = false;
                break;
            }
        }
    }
    return good;
}

bool WriteFont(const char* path, const std::array<Glyph, 256>& font) {
    std::ofstream out(path);
    out << "// Generated by make_font from GNU Unifont; do not edit.\n"
           "#include \"platform/StandardFont.h\"\n\n"
           "const std::array<std::uint8_t, 256 * 16> StandardFont = {\n";
    char buffer[16];
    for (int code = 0; code < 256; ++code) {
        out << "   ";
        for (std::uint8_t dots : font[code]) {
            std::snprintf(buffer, sizeof buffer, " 0x%02X,", dots);
            out << buffer;
        }
        std::snprintf(buffer, sizeof buffer, "  // %02Xh\n", code);
        out << buffer;
    }
    out << "};\n";
    out.close();
    if (!out) {
        std::cerr << "make_font: cannot write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_font UNIFONT_HEX OUT_CPP\n";
        return 2;
    }
    std::set<char32_t> wanted(Cp437ToUnicode.begin(), Cp437ToUnicode.end());
    std::map<char32_t, HexGlyph> glyphs;
    if (!ReadUnifont(argv[1], wanted, glyphs)) return 1;

    std::array<Glyph, 256> font{};
    for (int code = 0; code < 256; ++code) {
        char32_t codePoint = Cp437ToUnicode[code];
        auto found = glyphs.find(codePoint);
        if (found == glyphs.end()) {
            std::fprintf(stderr, "make_font: %s has no glyph for U+%04X (code %02Xh)\n", argv[1],
                         static_cast<unsigned>(codePoint), code);
            return 1;
        }
        const HexGlyph& glyph = found->second;
        if (!glyph.Wide) {
            for (int row = 0; row < GlyphRows; ++row) {
                font[code][row] = static_cast<std::uint8_t>(glyph.Rows[row] >> 8);
            }
            continue;
        }
        bool squeezed = false;
        font[code] = Narrow(glyph.Rows, squeezed);
        std::fprintf(stderr, "make_font: code %02Xh (U+%04X) is 16 dots wide in Unifont, %s\n", code,
                     static_cast<unsigned>(codePoint), squeezed ? "squeezed to 8" : "cut to its 8 inked columns");
    }
    for (const BlockRule& rule : BlockRules) {
        Glyph block{};
        for (int row = 0; row < GlyphRows; ++row) block[row] = row < 8 ? rule.Upper : rule.Lower;
        if (block != font[rule.Code]) {
            std::fprintf(stderr, "make_font: block %02Xh differs in Unifont, drawn by rule\n", rule.Code);
            font[rule.Code] = block;
        }
    }
    bool boxesJoin = CheckBoxDrawing(font);
    bool shadesTile = CheckShades(font);
    if (!boxesJoin || !shadesTile) return 1;
    return WriteFont(argv[2], font) ? 0 : 1;
}
