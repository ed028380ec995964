#pragma once
// Where the picture goes in the window: as large as fits, centred, in the shape of the old monitor's
// 4:3 tube or with square pixels, and at whole-number scales when asked for.

struct Viewport {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const Viewport&) const = default;
};

struct ViewShape {
    bool SquarePixels = false;    // the picture's own dot grid instead of 4:3
    bool IntegerScaling = false;  // every scan line the same whole number of output lines high
};

// The place of a picture of `pictureWidth` x `pictureHeight` dots on an output of the given size.
// With whole-number scaling and 4:3, the height is the whole multiple and the width follows the shape;
// with square pixels both are. An output smaller than one picture gets the plain fit.
Viewport FitPicture(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight, ViewShape shape);
