#include "frontend/window/PictureScaler.h"

#include <bit>
#include <cstring>

namespace {

// One pixel value of `bytes` bytes, as SDL lays such pixels out in memory.
void StorePixel(Uint8* at, Uint32 value, int bytes) {
    switch (bytes) {
        case 4: std::memcpy(at, &value, 4); return;
        case 2: {
            const auto half = static_cast<Uint16>(value);
            std::memcpy(at, &half, 2);
            return;
        }
        case 3: {
            const bool little = std::endian::native == std::endian::little;
            at[0] = static_cast<Uint8>(little ? value : value >> 16);
            at[1] = static_cast<Uint8>(value >> 8);
            at[2] = static_cast<Uint8>(little ? value >> 16 : value);
            return;
        }
        default: *at = static_cast<Uint8>(value); return;
    }
}

}  // namespace

bool PictureScaler::Fits(const SDL_Surface* target, const Frame& frame) const {
    return target == Target && target->w == TargetWidth && target->h == TargetHeight && frame.Width == FrameWidth;
}

void PictureScaler::ScaleWhole(SDL_Surface* target, const Frame& frame) {
    Target = target;
    TargetWidth = target->w;
    TargetHeight = target->h;
    FrameWidth = frame.Width;
    View = FitPicture(frame.Width, frame.Height, TargetWidth, TargetHeight, Shape);
    Across = ScaleMap::Build(frame.Width, View.Width);
    Down = ScaleMap::Build(frame.Height, View.Height);
    Pixels.resize(static_cast<std::size_t>(frame.Width));
    HaveLast = false;  // a new surface may have another pixel format
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    if (View.Width > 0 && View.Height > 0) Scale(target, frame, {0, 0, frame.Width, frame.Height});
}

void PictureScaler::Convert(const SDL_PixelFormat* format, const Frame& frame, int y, int first, int last) {
    const std::uint8_t* dot = &frame.Pixels[static_cast<std::size_t>(y * frame.Pitch() + first * 3)];
    Uint32* out = Pixels.data();
    if (format->palette == nullptr) {
        // Packed pixels: each channel cut to its width and put in its place, as SDL_MapRGB does.
        const int redLoss = format->Rloss;
        const int greenLoss = format->Gloss;
        const int blueLoss = format->Bloss;
        const int redShift = format->Rshift;
        const int greenShift = format->Gshift;
        const int blueShift = format->Bshift;
        const Uint32 alpha = format->Amask;
        for (int x = first; x < last; ++x, dot += 3) {
            *out++ = (Uint32{static_cast<Uint8>(dot[0] >> redLoss)} << redShift) |
                     (Uint32{static_cast<Uint8>(dot[1] >> greenLoss)} << greenShift) |
                     (Uint32{static_cast<Uint8>(dot[2] >> blueLoss)} << blueShift) | alpha;
        }
        return;
    }
    for (int x = first; x < last; ++x, dot += 3) {
        const Uint32 rgb = (Uint32{dot[0]} << 16) | (Uint32{dot[1]} << 8) | dot[2];
        // The palette's nearest colour, looked up once for each run of one colour.
        if (!HaveLast || rgb != LastRgb) {
            LastPixel = SDL_MapRGB(format, dot[0], dot[1], dot[2]);
            LastRgb = rgb;
            HaveLast = true;
        }
        *out++ = LastPixel;
    }
}

SDL_Rect PictureScaler::Scale(SDL_Surface* target, const Frame& frame, const DotRect& part) {
    if (Across.Output == 0 || Down.Output == 0) return {};
    const int left = Across.FirstOutput[static_cast<std::size_t>(part.X)];
    const int right = Across.FirstOutput[static_cast<std::size_t>(part.X + part.Width)];
    const int top = Down.FirstOutput[static_cast<std::size_t>(part.Y)];
    const int bottom = Down.FirstOutput[static_cast<std::size_t>(part.Y + part.Height)];
    if (right <= left || bottom <= top) return {};
    const int first = Across.SourceOf[static_cast<std::size_t>(left)];
    const int last = Across.SourceOf[static_cast<std::size_t>(right - 1)] + 1;
    const int bytes = target->format->BytesPerPixel;
    const auto lineBytes = static_cast<std::size_t>((right - left) * bytes);
    const bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
    auto* base = static_cast<Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(View.X + left) * bytes;
    for (int y = part.Y; y < part.Y + part.Height; ++y) {
        const int firstLine = Down.FirstOutput[static_cast<std::size_t>(y)];
        const int endLine = Down.FirstOutput[static_cast<std::size_t>(y) + 1];
        if (endLine <= firstLine) continue;
        Convert(target->format, frame, y, first, last);
        Uint8* line = base + static_cast<std::ptrdiff_t>(View.Y + firstLine) * target->pitch;
        const int* source = &Across.SourceOf[static_cast<std::size_t>(left)];
        const Uint32* converted = Pixels.data();
        const int count = right - left;
        if (bytes == 4) {
            for (int x = 0; x < count; ++x) std::memcpy(line + x * 4, &converted[source[x] - first], 4);
        } else {
            for (int x = 0; x < count; ++x) StorePixel(line + x * bytes, converted[source[x] - first], bytes);
        }
        for (int copy = firstLine + 1; copy < endLine; ++copy)
            std::memcpy(base + static_cast<std::ptrdiff_t>(View.Y + copy) * target->pitch, line, lineBytes);
    }
    if (locked) SDL_UnlockSurface(target);
    return {View.X + left, View.Y + top, right - left, bottom - top};
}

