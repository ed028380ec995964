#include "frontend/render/Screenshot.h"

#include "frontend/render/Png.h"
#include "frontend/render/Render.h"

bool WriteScreenshot(const Adapter& adapter, Nanos now, const std::string& path) {
    Frame frame;
    RenderFrame(adapter, FrameNumberAt(now), frame);
    return WritePng(path, frame);
}
