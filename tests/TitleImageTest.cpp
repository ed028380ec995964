/*
 * Checks the finished title picture, 80 by 25 cells of a character byte and an attribute byte
 * each, and make_title, the program that refuses faulty art. The picture tests read cells through
 * At and RowText and compare them with fixed codes, colours and the main screen's identification
 * lines. The make_title tests work on a private copy of the three art files: copy, change one
 * file, run the program as a child process, then look at its exit code, its error text and whether
 * out.cpp exists.
 */
#include <gtest/gtest.h>

#include "screen/TitleImage.h"
#include "screen/MainScreen.h"

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Cell {
    std::uint8_t Character;
    std::uint8_t Attribute;
};

// Columns and rows counted from 1, as on the screen.
Cell At(int column, int row) {
    // A row takes 160 bytes, two for each of its 80 cells. Cell (51, 23) is at 22 * 160 + 50 * 2 =
    // 3620, its attribute at 3621. There is no range check: column 81 would read the first cell of
    // the next row.
    std::size_t offset = static_cast<std::size_t>((row - 1) * 160 + (column - 1) * 2);
    return {TitleImage[offset], TitleImage[offset + 1]};
}

std::string RowText(int row, int column, int length) {
    std::string text;
    for (int c = column; c < column + length; ++c) text.push_back(static_cast<char>(At(c, row).Character));
    return text;
}

}  // namespace

TEST(TitleImageTest, IdentificationLinesAreYellowAtTheBottomRight) {
    const std::string name = "Das Wolkenhainer Spiel V2.2";
    // The name has 27 characters and so covers columns 51 to 77; the last three columns of the row
    // are held only to the colour below.
    EXPECT_EQ(RowText(23, 51, static_cast<int>(name.size())), name);
    for (int row = 23; row <= 25; ++row) {
        int inked = 0;
        for (int column = 51; column <= 80; ++column) {
            EXPECT_EQ(At(column, row).Attribute, 0x0E) << "column " << column << " row " << row;
            if (At(column, row).Character != ' ') ++inked;
        }
        // The colour check passes for blanks too, so this count is what makes an empty row fail.
        EXPECT_GT(inked, 10) << "row " << row;
    }
}

namespace {

std::string Trimmed(std::string_view text) {
    // A text that is empty or all blanks gives npos, and the result is the empty string. Leading
    // blanks stay, so a shifted line still counts as different.
    const std::size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

}  // namespace

// The title and the main screen's identification panel are one program's: the same course and the same
// credits, byte for byte.
TEST(TitleImageTest, CourseTagAndCreditsAreThoseOfTheIdentificationPanel) {
    EXPECT_EQ(Trimmed(RowText(24, 51, 30)), Trimmed(IdentificationLines[2].View()));
    EXPECT_EQ(Trimmed(RowText(25, 51, 30)), Trimmed(IdentificationLines[4].View()));
}

TEST(TitleImageTest, NoCellBlinks) {
    for (std::size_t cell = 0; cell < 2000; ++cell) {
        // Bit 7 of a text attribute makes the cell blink; the attributes lie at the odd offsets.
        ASSERT_EQ(TitleImage[cell * 2 + 1] & 0x80, 0) << "cell " << cell;
    }
}

TEST(TitleImageTest, SingleFrameAcrossTheScreenHoldsTheNameInBlockLetters) {
    EXPECT_EQ(At(1, 7).Character, 0xDA);
    EXPECT_EQ(At(80, 7).Character, 0xBF);
    EXPECT_EQ(At(1, 13).Character, 0xC0);
    EXPECT_EQ(At(80, 13).Character, 0xD9);
    for (int column = 2; column <= 79; ++column) {
        EXPECT_EQ(At(column, 7).Character, 0xC4) << "column " << column;
        EXPECT_EQ(At(column, 13).Character, 0xC4) << "column " << column;
    }
    int blocks = 0;
    for (int row = 8; row <= 12; ++row) {
        EXPECT_EQ(At(1, row).Character, 0xB3) << "row " << row;
        EXPECT_EQ(At(80, row).Character, 0xB3) << "row " << row;
        for (int column = 2; column <= 79; ++column) {
            std::uint8_t c = At(column, row).Character;
            // Inside the frame only a blank, the full block (DBh), the lower half (DCh) and the
            // upper half (DFh) may stand.
            EXPECT_TRUE(c == ' ' || c == 0xDB || c == 0xDC || c == 0xDF) << "column " << column << " row " << row;
            if (c != ' ') ++blocks;
        }
    }
    // The inside has 78 * 5 = 390 cells; without this count an empty frame would pass.
    EXPECT_GT(blocks, 100);
}

// The shaded band runs from the upper right to the lower left over coloured backgrounds.
TEST(TitleImageTest, ShadedBandCrossesFromUpperRightToLowerLeft) {
    // Counts the three shade characters, B0h to B2h, in a rectangle whose four bounds are all
    // included.
    auto shadedCells = [](int left, int right, int top, int bottom) {
        int count = 0;
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                Cell cell = At(column, row);
                if (cell.Character >= 0xB0 && cell.Character <= 0xB2) ++count;
            }
        }
        return count;
    };
    EXPECT_GT(shadedCells(41, 80, 1, 6), 40);
    // Columns 31 to 40 of the top rows belong to neither count, so the band may reach into them.
    EXPECT_EQ(shadedCells(1, 30, 1, 6), 0);
    EXPECT_GT(shadedCells(1, 40, 20, 25), 40);
    EXPECT_EQ(shadedCells(41, 80, 20, 25), 0);
    int colouredBackgrounds = 0;
    for (std::size_t cell = 0; cell < 2000; ++cell) {
        // The high four bits are the background: 1 is blue, 4 red, 5 magenta. Attribute 5Eh gives
        // 5 and counts.
        int background = TitleImage[cell * 2 + 1] >> 4;
        if (background == 1 || background == 4 || background == 5) ++colouredBackgrounds;
    }
    EXPECT_GT(colouredBackgrounds, 60);
}

// make_title refuses broken art with the place of the fault; the untouched copy proves the harness works.
class MakeTitleTest : public ::testing::Test {
protected:
    void SetUp() override { CopyArt(); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void CopyArt() {
        dir = std::filesystem::path(::testing::TempDir()) /
              ("title_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The directory has to go first: copy_file fails on a file that already exists, and an
        // out.cpp from an earlier run would spoil the checks for its absence.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const char* name : {"art.txt", "colours.txt", "legend.txt"}) {
            std::filesystem::copy_file(std::filesystem::path(WOLKEN_SOURCE_DIR) / "assets/title" / name, dir / name);
        }
    }

    void Edit(const char* name, const std::function<void(std::vector<std::string>&)>& change) {
        std::vector<std::string> lines;
        {
            // The inner block closes the input before the same file is opened again for writing,
            // which empties it.
            std::ifstream in(dir / name);
            for (std::string line; std::getline(in, line);) lines.push_back(line);
        }
        change(lines);
        std::ofstream out(dir / name);
        for (const std::string& line : lines) out << line << "\n";
    }

    // The exit code of make_title and what it said.
    std::pair<int, std::string> Run() {
        // The quotes keep a path with blanks in one argument. The error output goes to a file
        // because std::system returns only a status.
        std::string command = std::string("'") + WOLKEN_MAKE_TITLE + "' '" + dir.string() + "' '" +
                              (dir / "out.cpp").string() + "' 2>'" + (dir / "errors").string() + "'";
        int status = std::system(command.c_str());
        std::ifstream in(dir / "errors");
        std::stringstream errors;
        errors << in.rdbuf();
        // A child that did not exit normally, for instance one ended by a signal, gives -1, which
        // matches neither expected code.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors.str()};
    }

    std::filesystem::path dir;
};

TEST_F(MakeTitleTest, AcceptsTheArtAsItIs) {
    auto [code, errors] = Run();
    EXPECT_EQ(code, 0) << errors;
    EXPECT_TRUE(std::filesystem::exists(dir / "out.cpp"));
}

TEST_F(MakeTitleTest, RejectsMalformedArtNamingTheFault) {
    struct Case {
        const char* File;
        std::function<void(std::vector<std::string>&)> Change;
        const char* Place;
    };
    const Case cases[] = {
        {"art.txt", [](auto& lines) { lines[2].erase(0, 1); }, "art.txt:3:80:"},
        {"art.txt", [](auto& lines) { lines[20] += " "; }, "art.txt:21:81:"},
        {"art.txt", [](auto& lines) { lines.push_back(std::string(80, ' ')); }, "art.txt:26:1:"},
        {"art.txt", [](auto& lines) { lines.pop_back(); }, "art.txt:25:1:"},
        {"art.txt", [](auto& lines) { lines[20].replace(2, 1, "\u20AC"); }, "art.txt:21:3:"},
        {"art.txt", [](auto& lines) { lines[20].replace(2, 1, "\xC3"); }, "art.txt:21:3:"},
        {"art.txt", [](auto& lines) { lines[20] = lines[20].substr(1) + "\r"; }, "art.txt:21:80:"},
        {"colours.txt", [](auto& lines) { lines[1][6] = '?'; }, "colours.txt:2:7:"},
        {"colours.txt", [](auto& lines) { lines[4].pop_back(); }, "colours.txt:5:80:"},
        {"legend.txt", [](auto& lines) { lines.push_back("b 8E  blinking yellow"); }, "legend.txt:"},
        {"legend.txt", [](auto& lines) { lines.push_back("y 0E  yellow again"); }, "legend.txt:"},
        {"legend.txt", [](auto& lines) { lines.push_back("z 0"); }, "legend.txt:"},
    };
    for (const Case& c : cases) {
        // Each case starts from untouched art; otherwise the faults would add up and an earlier
        // one could be reported instead.
        CopyArt();
        Edit(c.File, c.Change);
        auto [code, errors] = Run();
        EXPECT_EQ(code, 1) << c.Place;
        EXPECT_NE(errors.find(c.Place), std::string::npos) << "expected " << c.Place << ", got: " << errors;
        EXPECT_FALSE(std::filesystem::exists(dir / "out.cpp")) << c.Place;
    }
}
