#pragma once
// How the emulated frame reaches the window: either scaled by this program into the window's own
// surface, only where it changed, or handed to one of SDL's renderers that a graphics processor draws.

#include "frontend/render/Render.h"
#include "frontend/window/Viewport.h"

class WindowPicture {
public:
    virtual ~WindowPicture() = default;

    // Shows the parts `drawn` of the frame, whose other parts the window shows already.
    virtual void ShowChanges(const Frame& frame, const DrawnArea& drawn) = 0;
    // Shows the whole frame anew, the window's size read afresh: for the first frame, and after the
    // window was resized, uncovered or switched to or from fullscreen.
    virtual void ShowWhole(const Frame& frame) = 0;
    // The drawable area's size in output dots.
    virtual void OutputSize(int& width, int& height) const = 0;
    // What the window shows, as RGB dots of the drawable area's size.
    virtual bool ReadBack(Frame& shown) = 0;
};
