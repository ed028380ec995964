#pragma once
// Which way the window draws, decided from the environment before anything is started: a renderer
// that a graphics processor draws with, or this program's own scaling into the window's surface.
// Asking OpenGL itself would start the very rasteriser (and its threads) that the surface path avoids.

#include <string>
#include <string_view>
#include <vector>

enum class DrawingPath { Surface, Renderer };

// SDL_RENDER_DRIVER set by the user decides: "software" is the surface path, any other name that
// renderer. Unset, a renderer draws where this machine has a graphics processor whose kernel driver
// accelerates drawing (`renderNodeDrivers`: the drivers of /dev/dri's render nodes) and the X display,
// if one is named, is on this machine; everywhere else the surface path draws.
DrawingPath ChooseDrawingPath(std::string_view renderDriver, std::string_view display,
                              const std::vector<std::string>& renderNodeDrivers);

// The kernel drivers of this machine's render nodes (/sys/class/drm/renderD*/device/driver).
std::vector<std::string> RenderNodeDrivers();
