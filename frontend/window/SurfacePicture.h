#pragma once
// The frame scaled by this program straight into the window's surface: the changed rectangles only,
// through nearest-neighbour maps worked out once per size, and only those rectangles handed to the
// display server. No renderer, no OpenGL context, no rasteriser threads.

#include <SDL.h>

#include <memory>
#include <array>

#include "frontend/window/PictureScaler.h"
#include "frontend/window/WindowPicture.h"

class SurfacePicture : public WindowPicture {
public:
    // Nothing when the window offers no surface of its own (SDL's error says why).
    static std::unique_ptr<SurfacePicture> Open(SDL_Window* window, ViewShape shape);

    void Stage(const Frame& frame, const DrawnArea& drawn) override;
    void Present(const Frame& frame) override;
    void ShowWhole(const Frame& frame) override;
    void OutputSize(int& width, int& height) const override;
    bool ReadBack(Frame& shown) override;

private:
    SurfacePicture(SDL_Window* window, ViewShape shape) : Window(window), Scaler(shape) {}

    SDL_Window* Window = nullptr;
    PictureScaler Scaler;
    // The rectangles staged, for two stagings a frame (ahead of it and at its start); beyond that, or
    // for a surface that no longer fits, the whole window goes.
    std::array<SDL_Rect, 2 * Adapter::Rows> Staged{};
    int StagedCount = 0;
    bool StagedAll = false;
    bool StagedWhole = false;
};
