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

    void ShowChanges(const Frame& frame, const DrawnArea& drawn) override;
    void ShowWhole(const Frame& frame) override;
    void OutputSize(int& width, int& height) const override;
    bool ReadBack(Frame& shown) override;

private:
    SurfacePicture(SDL_Window* window, ViewShape shape) : Window(window), Scaler(shape) {}

    SDL_Window* Window = nullptr;
    PictureScaler Scaler;
    std::array<SDL_Rect, Adapter::Rows> Shown{};
};
