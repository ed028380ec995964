#include "frontend/window/SurfacePicture.h"

std::unique_ptr<SurfacePicture> SurfacePicture::Open(SDL_Window* window, ViewShape shape) {
    if (SDL_GetWindowSurface(window) == nullptr) return nullptr;
    return std::unique_ptr<SurfacePicture>(new SurfacePicture(window, shape));
}

void SurfacePicture::OutputSize(int& width, int& height) const {
    SDL_Surface* surface = SDL_GetWindowSurface(Window);
    width = surface != nullptr ? surface->w : 0;
    height = surface != nullptr ? surface->h : 0;
}

void SurfacePicture::ShowWhole(const Frame& frame) {
    StagedCount = 0;
    StagedAll = false;
    StagedWhole = false;
    SDL_Surface* surface = SDL_GetWindowSurface(Window);
    if (surface == nullptr) return;
    Scaler.ScaleWhole(surface, frame);
    SDL_UpdateWindowSurface(Window);
}

void SurfacePicture::Stage(const Frame& frame, const DrawnArea& drawn) {
    // Valid until the window is resized; then SDL makes a new one of the new size.
    SDL_Surface* surface = SDL_GetWindowSurface(Window);
    if (surface == nullptr || StagedWhole) return;
    if (!Scaler.Fits(surface, frame)) {
        StagedWhole = true;
        return;
    }
    for (int i = 0; i < drawn.Count; ++i) {
        const SDL_Rect covered = Scaler.Scale(surface, frame, drawn.Rects[static_cast<std::size_t>(i)]);
        if (covered.w <= 0 || covered.h <= 0) continue;
        // Rows changed across the same columns, one below the other, go to the server as one rectangle.
        SDL_Rect* last = StagedCount > 0 ? &Staged[static_cast<std::size_t>(StagedCount - 1)] : nullptr;
        if (last != nullptr && last->x == covered.x && last->w == covered.w && last->y + last->h == covered.y) {
            last->h += covered.h;
        } else if (StagedCount < static_cast<int>(Staged.size())) {
            Staged[static_cast<std::size_t>(StagedCount++)] = covered;
        } else {
            StagedAll = true;
        }
    }
}

void SurfacePicture::Present(const Frame& frame) {
    if (StagedWhole) {
        ShowWhole(frame);
        return;
    }
    if (StagedAll) {
        SDL_UpdateWindowSurface(Window);
    } else if (StagedCount > 0) {
        SDL_UpdateWindowSurfaceRects(Window, Staged.data(), StagedCount);
    }
    StagedCount = 0;
    StagedAll = false;
}

bool SurfacePicture::ReadBack(Frame& shown) {
    SDL_Surface* current = SDL_GetWindowSurface(Window);
    if (current == nullptr) return false;
    shown.Width = current->w;
    shown.Height = current->h;
    shown.Pixels.resize(static_cast<std::size_t>(shown.Pitch() * shown.Height));
    return SDL_ConvertPixels(current->w, current->h, current->format->format, current->pixels, current->pitch,
                             SDL_PIXELFORMAT_RGB24, shown.Pixels.data(), shown.Pitch()) == 0;
}
