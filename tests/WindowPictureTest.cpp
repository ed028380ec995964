/*
 * Checks that the two ways of drawing a frame into a window, through its surface and through an
 * OpenGL renderer, give the same dots, and that ScaleMap agrees with plain arithmetic. Source
 * frames give each dot its own colour, so a colour read back tells which dot it came from. The
 * window tests open a picture on an offscreen SDL window, show a frame whole or stage rectangles
 * and present them, read the window back and compare it with Expected. Expected takes the viewport
 * from FitPicture as given and works out only the dots inside it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>

#include "frontend/window/RendererPicture.h"
#include "frontend/window/ScaleMap.h"
#include "frontend/window/SurfacePicture.h"

namespace {

// A frame in which every dot has a colour of its own, so that a dot taken from the wrong place shows.
Frame DistinctDots(int width, std::uint8_t salt) {
    Frame frame;
    frame.Width = width;
    // The width is set before Pitch is asked for; the height stays at the frame's default.
    frame.Pixels.resize(static_cast<std::size_t>(frame.Pitch() * frame.Height));
    for (int y = 0; y < frame.Height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* dot = &frame.Pixels[static_cast<std::size_t>(y * frame.Pitch() + x * 3)];
            dot[0] = static_cast<std::uint8_t>(x);
            dot[1] = static_cast<std::uint8_t>(y);
            // The third byte takes the bits of x and y that do not fit into the first two: x >> 8
            // in bits 0 and 1, y >> 8 from bit 2 up. Dot (711, 384) becomes C7h, 80h, 06h with a
            // salt of 0. Colours stay distinct as long as x is below 1024.
            dot[2] = static_cast<std::uint8_t>(((x >> 8) | ((y >> 8) << 2)) ^ salt);
        }
    }
    return frame;
}

// What the window should show, worked out apart from the program's maps: each output dot takes the
// frame's dot under its centre; outside the viewport the window is black.
std::uint32_t Expected(const Frame& frame, const Viewport& view, int x, int y) {
    if (x < view.X || y < view.Y || x >= view.X + view.Width || y >= view.Y + view.Height) return 0;
    // The half moves from the dot's left edge to its centre. With 720 dots spread over 1067,
    // output dot 1 gives 1.5 * 720 / 1067 = 1.01 and dot 2 gives 1.69, so both show source dot 1.
    const auto sourceX = static_cast<int>(std::floor((x - view.X + 0.5) * frame.Width / view.Width));
    const auto sourceY = static_cast<int>(std::floor((y - view.Y + 0.5) * frame.Height / view.Height));
    return frame.RgbAt(sourceX, sourceY);
}

// The first dot where the window's picture differs from the expected one, or "" when none does.
std::string FirstDifference(const Frame& shown, const Frame& frame, const Viewport& view) {
    // Goes over the size of the picture shown, so one that is too small could still match; the
    // callers check the size first where it matters.
    for (int y = 0; y < shown.Height; ++y) {
        for (int x = 0; x < shown.Width; ++x) {
            const std::uint32_t expected = Expected(frame, view, x, y);
            if (shown.RgbAt(x, y) != expected) {
                char text[96];
                std::snprintf(text, sizeof text, "dot %d, %d shows %06X instead of %06X", x, y, shown.RgbAt(x, y), expected);
                return text;
            }
        }
    }
    return "";
}

// Windows of SDL's offscreen video driver: real window surfaces, and OpenGL through EGL as Mesa offers it.
class WindowPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver when the subsystem starts, so the variable must be set before
        // that.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Keeps SDL from backing window surfaces with a renderer of its own, so the surface path
        // really is drawn without OpenGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Hints hold for the whole process; without this the render driver chosen by one test
        // would carry over to the next.
        SDL_ResetHints();
        unsetenv("SDL_VIDEODRIVER");
    }
};

struct Shape {
    const char* Name;
    ViewShape View;
};
constexpr Shape Shapes[] = {{"4:3", {}}, {"square pixels", {true, false}}, {"integer scale", {false, true}}};
// Neither width is a whole multiple of 720 or 640. The first size is close to 4:3; the second is
// much wider, which leaves room beside a 4:3 picture.
constexpr SDL_Point Sizes[] = {{1067, 800}, {1261, 587}};

TEST_F(WindowPictureTest, SurfaceAndOpenglRendererShowTheSameDots) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    for (const int frameWidth : {720, 640}) {
        const Frame frame = DistinctDots(frameWidth, 0);
        for (const SDL_Point size : Sizes) {
            for (const Shape& shape : Shapes) {
                const std::string what = std::string(shape.Name) + " at " + std::to_string(size.x) + " x " +
                                         std::to_string(size.y) + ", frame " + std::to_string(frameWidth);
                // Each path gets its own window, because SDL does not allow a window's surface and
                // a renderer to be used on the same one.
                SDL_Window* surfaceWindow = SDL_CreateWindow("surface", 0, 0, size.x, size.y, 0);
                SDL_Window* rendererWindow = SDL_CreateWindow("renderer", 0, 0, size.x, size.y, 0);
                ASSERT_NE(surfaceWindow, nullptr) << SDL_GetError();
                ASSERT_NE(rendererWindow, nullptr) << SDL_GetError();
                {
                    // The block ends the life of both pictures before their windows are destroyed
                    // below.
                    auto surface = SurfacePicture::Open(surfaceWindow, shape.View);
                    auto renderer = RendererPicture::Open(rendererWindow, shape.View);
                    ASSERT_NE(surface, nullptr) << SDL_GetError();
                    ASSERT_NE(renderer, nullptr) << "no OpenGL renderer: " << SDL_GetError();
                    surface->ShowWhole(frame);
                    renderer->ShowWhole(frame);
                    Frame fromSurface;
                    Frame fromRenderer;
                    ASSERT_TRUE(surface->ReadBack(fromSurface)) << SDL_GetError();
                    ASSERT_TRUE(renderer->ReadBack(fromRenderer)) << SDL_GetError();
                    ASSERT_EQ(fromSurface.Width, size.x);
                    ASSERT_EQ(fromSurface.Height, size.y);
                    ASSERT_EQ(fromRenderer.Width, size.x);
                    ASSERT_EQ(fromRenderer.Height, size.y);
                    const Viewport view = FitPicture(frame.Width, frame.Height, size.x, size.y, shape.View);
                    // Compared as a truth value so that a failure does not print the whole pixel
                    // data; the message names the first wrong dot instead. Together with the next
                    // check this also ties the renderer's dots to the expected ones.
                    EXPECT_TRUE(fromSurface.Pixels == fromRenderer.Pixels) << what << ": the renderer's " << FirstDifference(fromRenderer, frame, view) << " viewport " << view.X << "," << view.Y << " " << view.Width << "x" << view.Height;
                    EXPECT_EQ(FirstDifference(fromSurface, frame, view), "") << what;
                }
                SDL_DestroyWindow(surfaceWindow);
                SDL_DestroyWindow(rendererWindow);
            }
        }
    }
}

// Rectangles staged in two parts (ahead of a frame and at its start) and then shown leave the window as
// the whole frame shown at once would, on both paths.
TEST_F(WindowPictureTest, StagedRectanglesAddUpToTheWholePictureWithAndWithoutOpengl) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    const Frame before = DistinctDots(720, 0);
    Frame after = before;
    DrawnArea ahead;
    DrawnArea atStart;
    // The first two touch opposite corners of the frame (711 + 9 = 720, 384 + 16 = 400); the
    // others are a long run and a strip one dot wide, whose scaled edges fall at odd places. They
    // must not overlap, since a second flip would undo the first.
    const DotRect parts[] = {{0, 0, 9, 16}, {711, 384, 9, 16}, {100, 160, 333, 16}, {452, 224, 1, 16}};
    for (const DotRect& part : parts) {
        // The first two rectangles go into the early part; once it holds two, the rest go into the
        // other.
        DrawnArea& drawn = ahead.Count < 2 ? ahead : atStart;
        drawn.Rects[static_cast<std::size_t>(drawn.Count++)] = part;
        // Flips the top bit of the third byte, which DistinctDots leaves clear with a salt of 0,
        // so a changed dot matches no dot of the old frame.
        for (int y = part.Y; y < part.Y + part.Height; ++y)
            for (int x = part.X; x < part.X + part.Width; ++x) after.Pixels[static_cast<std::size_t>(y * after.Pitch() + x * 3 + 2)] ^= 0x80;
    }
    for (const bool renderer : {false, true}) {
        for (const SDL_Point size : Sizes) {
            for (const Shape& shape : Shapes) {
                SDL_Window* window = SDL_CreateWindow("picture", 0, 0, size.x, size.y, 0);
                ASSERT_NE(window, nullptr) << SDL_GetError();
                {
                    std::unique_ptr<WindowPicture> picture;
                    if (renderer) {
                        picture = RendererPicture::Open(window, shape.View);
                    } else {
                        picture = SurfacePicture::Open(window, shape.View);
                    }
                    ASSERT_NE(picture, nullptr) << SDL_GetError();
                    picture->ShowWhole(before);
                    // The frame passed here already holds all four changes, but each call names
                    // only two of them. A missed rectangle leaves old dots in the window, and the
                    // comparison finds them.
                    picture->Stage(after, ahead);
                    picture->Stage(after, atStart);
                    picture->Present(after);
                    Frame shown;
                    ASSERT_TRUE(picture->ReadBack(shown));
                    const Viewport view = FitPicture(after.Width, after.Height, size.x, size.y, shape.View);
                    EXPECT_EQ(FirstDifference(shown, after, view), "")
                        << (renderer ? "renderer, " : "surface, ") << shape.Name << " at " << size.x << " x " << size.y;
                }
                SDL_DestroyWindow(window);
            }
        }
    }
}

// A window resized between frames: the next changes find the surface changed, and the whole picture is shown.
TEST_F(WindowPictureTest, ResizedWindowGetsTheWholePictureInItsNewSize) {
    const Frame frame = DistinctDots(720, 0);
    SDL_Window* window = SDL_CreateWindow("surface", 0, 0, 1067, 800, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto surface = SurfacePicture::Open(window, {});
        ASSERT_NE(surface, nullptr);
        surface->ShowWhole(frame);
        // The size changes after the whole picture was shown, and only one small rectangle is
        // staged next. The rest of the new surface can be right only if the picture notices the
        // change and draws everything.
        SDL_SetWindowSize(window, 640, 700);
        DrawnArea drawn;
        drawn.Rects[0] = {0, 0, 9, 16};
        drawn.Count = 1;
        surface->Stage(frame, drawn);
        surface->Present(frame);
        Frame shown;
        ASSERT_TRUE(surface->ReadBack(shown));
        ASSERT_EQ(shown.Width, 640);
        ASSERT_EQ(shown.Height, 700);
        EXPECT_EQ(FirstDifference(shown, frame, FitPicture(720, 400, 640, 700, {})), "");
    }
    SDL_DestroyWindow(window);
}

TEST(ScaleMapTest, EveryOutputDotShowsTheSourceDotUnderItsCentre) {
    struct Case {
        int Source;
        int Output;
    };
    // Covers uneven enlarging, exact doubling, equal sizes and shrinking. The last case can be
    // followed by hand: 3 dots over 7 give 0, 0, 1, 1, 1, 2, 2, with first outputs 0, 2, 5 and the
    // end at 7.
    const Case cases[] = {{720, 1067}, {720, 1440}, {400, 800}, {400, 587}, {640, 640}, {720, 300}, {3, 7}};
    for (const Case& c : cases) {
        const ScaleMap map = ScaleMap::Build(c.Source, c.Output);
        ASSERT_EQ(map.SourceOf.size(), static_cast<std::size_t>(c.Output));
        // The extra entry is the end of the last source dot's range, so s + 1 is valid for each s
        // below.
        ASSERT_EQ(map.FirstOutput.size(), static_cast<std::size_t>(c.Source) + 1);
        for (int o = 0; o < c.Output; ++o) {
            const auto expected = static_cast<int>(std::floor((o + 0.5) * c.Source / c.Output));
            ASSERT_EQ(map.SourceOf[static_cast<std::size_t>(o)], expected) << c.Source << " to " << c.Output << " at " << o;
        }
        // Source dot s is shown from FirstOutput[s] up to FirstOutput[s + 1].
        for (int s = 0; s < c.Source; ++s) {
            // When the output is smaller, some source dots are not shown at all: their range is
            // empty and this loop does nothing. From 720 to 300 that holds for at least 420 dots.
            for (int o = map.FirstOutput[static_cast<std::size_t>(s)]; o < map.FirstOutput[static_cast<std::size_t>(s) + 1]; ++o)
                ASSERT_EQ(map.SourceOf[static_cast<std::size_t>(o)], s) << c.Source << " to " << c.Output;
        }
        EXPECT_EQ(map.FirstOutput[0], 0);
        EXPECT_EQ(map.FirstOutput[static_cast<std::size_t>(c.Source)], c.Output);
    }
    // A window side of no length must give an empty map, with no division by the output size.
    EXPECT_EQ(ScaleMap::Build(720, 0).Output, 0);
}

}  // namespace
