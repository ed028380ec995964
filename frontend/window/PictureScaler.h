#pragma once
// The frame scaled into an SDL surface of the window's size, rectangle by rectangle: the viewport for
// the surface's size and the view shape, nearest-neighbour maps worked out once per size, and each
// frame colour converted to the surface's pixel format.

#include <SDL.h>

#include <vector>

#include "frontend/render/Render.h"
#include "frontend/window/ScaleMap.h"
#include "frontend/window/Viewport.h"

class PictureScaler {
public:
    explicit PictureScaler(ViewShape shape) : Shape(shape) {}

    // Whether the maps were made for this surface and this frame's size.
    bool Fits(const SDL_Surface* target, const Frame& frame) const;
    // Makes the maps for `target` and draws the whole frame into it, the bars beside it black.
    void ScaleWhole(SDL_Surface* target, const Frame& frame);
    // Scales one rectangle of the frame into `target`, which Fits; returns the surface dots it covered.
    SDL_Rect Scale(SDL_Surface* target, const Frame& frame, const DotRect& part);

private:
    // The source line's dots from `first` to before `last` in the surface's pixel format.
    void Convert(const SDL_PixelFormat* format, const Frame& frame, int y, int first, int last);

    ViewShape Shape;
    const SDL_Surface* Target = nullptr;
    int TargetWidth = 0;
    int TargetHeight = 0;
    int FrameWidth = 0;
    Viewport View;
    ScaleMap Across;
    ScaleMap Down;
    std::vector<Uint32> Pixels;  // one source line in the surface's format
    Uint32 LastRgb = 0;          // the last colour converted, and its pixel value
    Uint32 LastPixel = 0;
    bool HaveLast = false;
};
