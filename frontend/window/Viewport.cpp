#include "frontend/window/Viewport.h"

#include <algorithm>

namespace {

// The width for `height` at the aspect ratio aspectWidth : aspectHeight, rounded to the nearest dot.
int WidthFor(int height, int aspectWidth, int aspectHeight) {
    return static_cast<int>((static_cast<long long>(height) * aspectWidth * 2 + aspectHeight) / (aspectHeight * 2));
}

Viewport Centred(int width, int height, int outputWidth, int outputHeight) {
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

}  // namespace

Viewport FitPicture(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight, ViewShape shape) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return {};
    const int aspectWidth = shape.SquarePixels ? pictureWidth : 4;
    const int aspectHeight = shape.SquarePixels ? pictureHeight : 3;

    if (shape.IntegerScaling) {
        int scale = outputHeight / pictureHeight;
        while (scale > 0 && WidthFor(pictureHeight * scale, aspectWidth, aspectHeight) > outputWidth) --scale;
        if (scale > 0) {
            const int height = pictureHeight * scale;
            return Centred(WidthFor(height, aspectWidth, aspectHeight), height, outputWidth, outputHeight);
        }
    }
    // Wider than the shape: full height; otherwise full width.
    if (static_cast<long long>(outputWidth) * aspectHeight >= static_cast<long long>(outputHeight) * aspectWidth) {
        const int width = std::min(outputWidth, WidthFor(outputHeight, aspectWidth, aspectHeight));
        return Centred(width, outputHeight, outputWidth, outputHeight);
    }
    const int height = std::min(
        outputHeight, static_cast<int>((static_cast<long long>(outputWidth) * aspectHeight * 2 + aspectWidth) /
                                       (aspectWidth * 2)));
    return Centred(outputWidth, height, outputWidth, outputHeight);
}
