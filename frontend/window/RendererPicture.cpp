#include "frontend/window/RendererPicture.h"

#include <algorithm>

namespace {

constexpr Uint32 PixelFormat = SDL_PIXELFORMAT_ARGB8888;

}  // namespace

std::unique_ptr<RendererPicture> RendererPicture::Open(SDL_Window* window, ViewShape shape) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) return nullptr;
    auto picture = std::unique_ptr<RendererPicture>(new RendererPicture(renderer, shape));
    if (!picture->MatchOutputSize()) return nullptr;
    return picture;
}

RendererPicture::~RendererPicture() {
    if (Texture != nullptr) SDL_DestroyTexture(Texture);
    if (Scaled != nullptr) SDL_FreeSurface(Scaled);
    SDL_DestroyRenderer(Renderer);
}

void RendererPicture::OutputSize(int& width, int& height) const {
    width = 0;
    height = 0;
    SDL_GetRendererOutputSize(Renderer, &width, &height);
}

bool RendererPicture::MatchOutputSize() {
    int width = 0;
    int height = 0;
    OutputSize(width, height);
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (Scaled != nullptr && Texture != nullptr && Scaled->w == width && Scaled->h == height) return true;
    if (Texture != nullptr) SDL_DestroyTexture(Texture);
    if (Scaled != nullptr) SDL_FreeSurface(Scaled);
    Scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, PixelFormat);
    Texture = SDL_CreateTexture(Renderer, PixelFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (Texture != nullptr) SDL_SetTextureBlendMode(Texture, SDL_BLENDMODE_NONE);
    return Scaled != nullptr && Texture != nullptr;
}

void RendererPicture::ShowWhole(const Frame& frame) {
    StagedAny = false;
    StagedWhole = false;
    if (!MatchOutputSize()) return;
    Scaler.ScaleWhole(Scaled, frame);
    SDL_UpdateTexture(Texture, nullptr, Scaled->pixels, Scaled->pitch);
    Draw();
}

void RendererPicture::Stage(const Frame& frame, const DrawnArea& drawn) {
    int width = 0;
    int height = 0;
    OutputSize(width, height);
    if (StagedWhole) return;
    if (Scaled == nullptr || Scaled->w != width || Scaled->h != height || !Scaler.Fits(Scaled, frame)) {
        StagedWhole = true;
        return;
    }
    for (int i = 0; i < drawn.Count; ++i) {
        const SDL_Rect covered = Scaler.Scale(Scaled, frame, drawn.Rects[static_cast<std::size_t>(i)]);
        if (covered.w <= 0 || covered.h <= 0) continue;
        const auto* pixels = static_cast<const Uint8*>(Scaled->pixels) + covered.y * Scaled->pitch + covered.x * 4;
        SDL_UpdateTexture(Texture, &covered, pixels, Scaled->pitch);
        StagedAny = true;
    }
}

void RendererPicture::Present(const Frame& frame) {
    if (StagedWhole) {
        ShowWhole(frame);
    } else if (StagedAny) {
        Draw();
    }
    StagedAny = false;
}

void RendererPicture::Draw() {
    SDL_RenderCopy(Renderer, Texture, nullptr, nullptr);
    SDL_RenderPresent(Renderer);
}

bool RendererPicture::ReadBack(Frame& shown) {
    OutputSize(shown.Width, shown.Height);
    shown.Pixels.resize(static_cast<std::size_t>(shown.Pitch() * shown.Height));
    // Drawn again, since what was presented is no longer the renderer's to read.
    SDL_RenderCopy(Renderer, Texture, nullptr, nullptr);
    return SDL_RenderReadPixels(Renderer, nullptr, SDL_PIXELFORMAT_RGB24, shown.Pixels.data(), shown.Pitch()) == 0;
}
