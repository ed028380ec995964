#include "frontend/window/DrawingPath.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

namespace {

// Kernel drivers of graphics processors that draw in hardware. Virtual machines' display adapters
// (virtio_gpu, vmwgfx, qxl, bochs, cirrus) and plain framebuffers are not among them.
constexpr std::array<std::string_view, 13> AcceleratingDrivers = {
    "amdgpu", "radeon", "i915", "xe", "nouveau", "nvidia", "msm", "panfrost", "lima", "v3d", "vc4", "etnaviv", "asahi"};

// An X display name is "host:number.screen"; without a host (or "unix") it is on this machine.
bool DisplayIsLocal(std::string_view display) {
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos) return true;
    const std::string_view host = display.substr(0, colon);
    return host.empty() || host == "unix" || host.starts_with("/");
}

}  // namespace

DrawingPath ChooseDrawingPath(std::string_view renderDriver, std::string_view display,
                              const std::vector<std::string>& renderNodeDrivers) {
    if (!renderDriver.empty()) return renderDriver == "software" ? DrawingPath::Surface : DrawingPath::Renderer;
    if (!DisplayIsLocal(display)) return DrawingPath::Surface;
    const bool accelerated = std::any_of(renderNodeDrivers.begin(), renderNodeDrivers.end(), [](const std::string& driver) {
        return std::find(AcceleratingDrivers.begin(), AcceleratingDrivers.end(), driver) != AcceleratingDrivers.end();
    });
    return accelerated ? DrawingPath::Renderer : DrawingPath::Surface;
}

std::vector<std::string> RenderNodeDrivers() {
    std::vector<std::string> drivers;
    std::error_code error;
    std::filesystem::directory_iterator entry("/sys/class/drm", error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (!entry->path().filename().string().starts_with("renderD")) continue;
        std::error_code linkError;
        const std::filesystem::path driver = std::filesystem::read_symlink(entry->path() / "device" / "driver", linkError);
        if (!linkError) drivers.push_back(driver.filename().string());
    }
    return drivers;
}
