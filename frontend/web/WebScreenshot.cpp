// Screenshots of the page's headless runs (the script's shot= tokens), written without libpng.

#include "frontend/render/Screenshot.h"

#include "frontend/render/Render.h"
#include "frontend/web/StoredPng.h"

bool WriteScreenshot(const Adapter& adapter, Nanos now, const std::string& path) {
    Frame frame;
    RenderFrame(adapter, FrameNumberAt(now), frame);
    return WriteStoredPng(path, frame);
}
