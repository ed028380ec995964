// The program's screens as the monitor shows them, compared dot for dot with golden pictures.
// A mismatch writes the actual picture beside the golden one (NAME.actual.png) and says where they
// differ. WOLKEN_UPDATE_GOLDENS=1 writes the goldens anew; look at them before committing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "frontend/Launch.h"
#include "frontend/headless/HeadlessHost.h"
#include "frontend/render/Png.h"

namespace {

const std::filesystem::path GoldenDirectory = std::filesystem::path(WOLKEN_SOURCE_DIR) / "tests" / "golden";

// Runs the program headless with these words and a script that takes one screenshot, and returns it.
std::optional<Frame> ScreenshotOfRun(const std::vector<std::string>& words, const std::string& keysAround,
                                     const std::string& name) {
    const std::filesystem::path shot = std::filesystem::path(::testing::TempDir()) / (name + ".png");
    // A picture left by an earlier run must go first; otherwise a run that takes no screenshot
    // would return the old one instead of nothing.
    std::filesystem::remove(shot);
    std::string keys = keysAround;
    // The script must contain SHOT: without it, find gives npos and replace throws. In "+100 SHOT
    // x", the middle word becomes shot= followed by the file's path.
    keys.replace(keys.find("SHOT"), 4, "shot=" + shot.string());
    const KeyScript script = ParseKeyScript(keys);
    // A fatal ASSERT cannot be used in a function that returns a value, so a script error is
    // recorded here and the run goes on.
    EXPECT_EQ(script.Error, "");
    HeadlessHost host(script);
    Machine machine(host);
    LaunchOptions options;
    // Comparing dot for dot needs the same picture from run to run, hence a fixed seed.
    options.Seed = 1;
    options.ProgramWords = words;
    EXPECT_EQ(RunProgramOn(machine, options), 0);
    std::optional<Frame> frame = ReadPng(shot.string());
    std::filesystem::remove(shot);
    return frame;
}

// Where two pictures of one size differ: how many dots, the rectangle around them, and the first one.
std::string DescribeDifference(const Frame& expected, const Frame& actual) {
    int count = 0;
    // The bounds start inverted, past the far edges and before the near ones, so the first
    // differing dot sets all four.
    int left = expected.Width;
    int top = expected.Height;
    int right = -1;
    int bottom = -1;
    std::ostringstream first;
    for (int y = 0; y < expected.Height; ++y) {
        for (int x = 0; x < expected.Width; ++x) {
            if (expected.RgbAt(x, y) == actual.RgbAt(x, y)) continue;
            if (count++ == 0) {
                first << std::hex << std::uppercase << "first at dot " << std::dec << x << ", " << y << ": expected "
                      << std::hex << expected.RgbAt(x, y) << ", actual " << actual.RgbAt(x, y);
            }
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    // Empty text means no difference, and ExpectMatchesGolden takes it as a match.
    if (count == 0) return {};
    const int cellWidth = expected.Width / 80;
    std::ostringstream text;
    // Text positions count from 1. At 720 dots a cell is 9 wide, so dots 20 to 30 span columns 20
    // / 9 + 1 = 3 to 30 / 9 + 1 = 4; at 640 it is 8 wide.
    text << count << " dots differ within dots " << left << "-" << right << " x " << top << "-" << bottom
         << " (text columns " << left / cellWidth + 1 << "-" << right / cellWidth + 1 << ", rows " << top / 16 + 1
         << "-" << bottom / 16 + 1 << "); " << first.str();
    return text.str();
}

void ExpectMatchesGolden(const Frame& actual, const std::string& name) {
    const std::filesystem::path golden = GoldenDirectory / (name + ".png");
    const std::filesystem::path actualPath = GoldenDirectory / (name + ".actual.png");
    const char* update = std::getenv("WOLKEN_UPDATE_GOLDENS");
    // Only the exact value 1 updates. This path compares nothing and passes once the golden is
    // written.
    if (update != nullptr && std::string(update) == "1") {
        std::filesystem::create_directories(GoldenDirectory);
        ASSERT_TRUE(WritePng(golden.string(), actual));
        std::filesystem::remove(actualPath);
        return;
    }
    const std::optional<Frame> expected = ReadPng(golden.string());
    std::string difference;
    if (!expected) {
        // A missing golden is a failure, not a skip, so a new test leaves its actual picture to
        // look at.
        difference = "no golden picture " + golden.string();
    } else if (expected->Width != actual.Width || expected->Height != actual.Height) {
        difference = "size " + std::to_string(actual.Width) + " x " + std::to_string(actual.Height) + ", expected " +
                     std::to_string(expected->Width) + " x " + std::to_string(expected->Height);
    } else {
        // The sizes are equal here, which DescribeDifference needs because it reads both pictures
        // at the first one's coordinates.
        difference = DescribeDifference(*expected, actual);
    }
    if (difference.empty()) {
        // A match clears the picture that an earlier failure left.
        std::filesystem::remove(actualPath);
        return;
    }
    WritePng(actualPath.string(), actual);
    ADD_FAILURE() << name << ": " << difference << "\nactual picture written to " << actualPath.string();
}

TEST(RenderGoldenTest, TitleScreen) {
    const std::optional<Frame> frame = ScreenshotOfRun({}, "+100 SHOT x +100 Esc", "title");
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->Width, 720);
    ExpectMatchesGolden(*frame, "title");
}

// The shot comes after the x key here, but before it for the title. Dot row 392 lies in text row
// 392 / 16 = 24 counted from 0, the last on the screen.
TEST(RenderGoldenTest, MainScreenWithTheProbabilityDiagram) {
    const std::optional<Frame> frame = ScreenshotOfRun({"STAT", "4"}, "+100 x +1000 SHOT Esc", "main-stat4");
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->Width, 720);
    // The status line in the program's colour 3: orange, 63, 42, 0 of 63.
    EXPECT_EQ(frame->RgbAt(700, 392), 0xFFAA00u);
    ExpectMatchesGolden(*frame, "main-stat4");
}

TEST(RenderGoldenTest, MainScreenWithTheTraceCanvas) {
    const std::optional<Frame> frame = ScreenshotOfRun({"SCOPE"}, "+100 x +3000 SHOT Esc", "main-scope");
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->Width, 640);  // the canvas joins its cells with 8-dot characters
    ExpectMatchesGolden(*frame, "main-scope");
}

TEST(RenderGoldenTest, DifferenceNamesTheDotsAndCells) {
    Frame expected;
    std::fill(expected.Pixels.begin(), expected.Pixels.end(), std::uint8_t{0});
    Frame actual = expected;
    auto paint = [&actual](int x, int y) {
        // Sets only the first of the dot's three bytes, the red one, hence FF0000 in the message.
        actual.Pixels[static_cast<std::size_t>(y * actual.Pitch() + x * 3)] = 0xFF;
    };
    // The lower dot is painted first, yet 30, 35 is reported as the first, because the search goes
    // row by row from the top.
    paint(20, 40);
    paint(30, 35);
    EXPECT_EQ(DescribeDifference(expected, expected), "");
    EXPECT_EQ(DescribeDifference(expected, actual),
              "2 dots differ within dots 20-30 x 35-40 (text columns 3-4, rows 3-3); "
              "first at dot 30, 35: expected 0, actual FF0000");
}

}  // namespace
