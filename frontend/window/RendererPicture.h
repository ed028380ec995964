#pragma once
// The frame shown through one of SDL's renderers, as a graphics processor draws it: the same scaling
// as the window surface's, into a picture of the window's size kept here, whose changed rectangles go
// into a streaming texture that the renderer puts on the screen dot for dot. Both paths show the same
// dots; this one hands the display server's work to the graphics processor.

#include <SDL.h>

#include <memory>

#include "frontend/window/PictureScaler.h"
#include "frontend/window/WindowPicture.h"

class RendererPicture : public WindowPicture {
public:
    // A renderer for the window (SDL_RENDER_DRIVER picks which); nothing, with SDL's error set, when
    // none can draw into it.
    static std::unique_ptr<RendererPicture> Open(SDL_Window* window, ViewShape shape);
    ~RendererPicture() override;
    RendererPicture(const RendererPicture&) = delete;
    RendererPicture& operator=(const RendererPicture&) = delete;

    void Stage(const Frame& frame, const DrawnArea& drawn) override;
    void Present(const Frame& frame) override;
    void ShowWhole(const Frame& frame) override;
    void OutputSize(int& width, int& height) const override;
    bool ReadBack(Frame& shown) override;

private:
    RendererPicture(SDL_Renderer* renderer, ViewShape shape) : Renderer(renderer), Scaler(shape) {}

    // The scaled picture and its texture at the renderer's output size; false when they cannot be made.
    bool MatchOutputSize();
    // Puts the texture on the screen.
    void Draw();

    SDL_Renderer* Renderer = nullptr;
    SDL_Surface* Scaled = nullptr;   // the picture at the output's size, in the texture's format
    SDL_Texture* Texture = nullptr;  // the same, where the renderer draws from
    PictureScaler Scaler;
    bool StagedAny = false;
    bool StagedWhole = false;  // the output's size changed: the whole frame at the next Present
};
