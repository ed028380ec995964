#pragma once
// How the emulated frame reaches the window: either scaled by this program into the window's own
// surface, only where it changed, or handed to one of SDL's renderers that a graphics processor draws.

#include "frontend/render/Render.h"
#include "frontend/window/Viewport.h"

class WindowPicture {
public:
    virtual ~WindowPicture() = default;

    // Scales the parts `drawn` of the frame ahead, to be shown with the next Present; the window shows
    // the frame's other parts already, or has them staged.
    virtual void Stage(const Frame& frame, const DrawnArea& drawn) = 0;
    // Shows what was staged since the last time (nothing when nothing was), or `frame` whole where the
    // window's size changed meanwhile.
    virtual void Present(const Frame& frame) = 0;
    // Shows the whole frame anew, the window's size read afresh: for the first frame, and after the
    // window was resized, uncovered or switched to or from fullscreen.
    virtual void ShowWhole(const Frame& frame) = 0;
    // The drawable area's size in output dots.
    virtual void OutputSize(int& width, int& height) const = 0;
    // What the window shows, as RGB dots of the drawable area's size.
    virtual bool ReadBack(Frame& shown) = 0;
};
