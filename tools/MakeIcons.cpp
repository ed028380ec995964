// make_icons OUT_DIR NAME SIZE...
//
// The program's icon, made from its own title screen: the program runs on an emulated PC until it waits
// for the first key, the renderer draws the title as the monitor shows it, and the big "W" of the name
// (its block letter with the shadow, text columns 6 to 14 of rows 8 to 12) is scaled into a square on
// black, keeping the monitor's 4:3 shape of the 720 x 400 dots. One PNG a size, written as
// OUT_DIR/SIZExSIZE/apps/NAME.png, the layout of an icon theme.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/Launch.h"
#include "frontend/render/Png.h"
#include "frontend/render/Render.h"
#include "platform/Machine.h"

namespace {

// Stops the program at its first idle key check, the title's wait, with the title rendered.
class TitleCamera : public Host {
public:
    Frame Title;
    bool Taken = false;

    Nanos Now() override { return 0; }
    void Sleep(Nanos) override {}
    Nanos NextDue() override { return NeverDue; }
    void Service(Machine&) override {}
    void EmptyKeyCheck(Machine& machine, bool idle) override {
        if (!idle) return;
        RenderFrame(machine.Vga, 0, Title);
        Taken = true;
        throw ProgramExit{0};
    }
    Nanos KeyCheckGrace() const override { return 0; }
};

struct Box {
    double Left;
    double Top;
    double Width;
    double Height;
};

// The letter's cells in dots: 9 dots a column, 16 lines a row.
constexpr Box Letter = {5 * 9, 7 * 16, 9 * 9, 5 * 16};
// A dot of the 720 x 400 picture on a 4:3 monitor is this much taller than wide.
constexpr double DotAspect = (3.0 / 400.0) / (4.0 / 720.0);
// The letter's height in the icon, leaving a black margin above and below.
constexpr double LetterShare = 0.875;

// The average colour of the source area [x0, x1) x [y0, y1), partly covered dots counting by their share.
void AreaAverage(const Frame& source, double x0, double y0, double x1, double y1, std::uint8_t* out) {
    double sum[3] = {0, 0, 0};
    double weight = 0;
    for (int y = static_cast<int>(y0); y < y1; ++y) {
        const double h = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
        for (int x = static_cast<int>(x0); x < x1; ++x) {
            const double w = (std::min<double>(x + 1, x1) - std::max<double>(x, x0)) * h;
            if (w <= 0) continue;
            const std::uint32_t rgb = source.RgbAt(x, y);
            sum[0] += w * static_cast<double>((rgb >> 16) & 0xFF);
            sum[1] += w * static_cast<double>((rgb >> 8) & 0xFF);
            sum[2] += w * static_cast<double>(rgb & 0xFF);
            weight += w;
        }
    }
    for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(weight > 0 ? sum[c] / weight + 0.5 : 0);
}

Frame Icon(const Frame& title, int size) {
    Frame icon;
    icon.Width = size;
    icon.Height = size;
    icon.Pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 3, 0);
    const double height = LetterShare * size;
    const double width = height * Letter.Width / (Letter.Height * DotAspect);
    const double left = (size - width) / 2;
    const double top = (size - height) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The icon pixel's square, cut to the letter's place, in the title's dots.
            const double ix0 = std::max<double>(x, left);
            const double ix1 = std::min<double>(x + 1, left + width);
            const double iy0 = std::max<double>(y, top);
            const double iy1 = std::min<double>(y + 1, top + height);
            if (ix1 <= ix0 || iy1 <= iy0) continue;
            std::uint8_t colour[3];
            AreaAverage(title, Letter.Left + (ix0 - left) * Letter.Width / width, Letter.Top + (iy0 - top) * Letter.Height / height,
                        Letter.Left + (ix1 - left) * Letter.Width / width, Letter.Top + (iy1 - top) * Letter.Height / height, colour);
            // A pixel the letter's place covers only in part is that part of the colour on black.
            const double share = (ix1 - ix0) * (iy1 - iy0);
            std::uint8_t* dot = &icon.Pixels[static_cast<std::size_t>(y * icon.Pitch() + x * 3)];
            for (int c = 0; c < 3; ++c) dot[c] = static_cast<std::uint8_t>(colour[c] * share + 0.5);
        }
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: make_icons OUT_DIR NAME SIZE...\n", stderr);
        return 2;
    }
    TitleCamera camera;
    Machine machine(camera);
    RunProgramOn(machine, LaunchOptions{});
    if (!camera.Taken) {
        std::fputs("make_icons: the program never waited at its title\n", stderr);
        return 1;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        const int size = std::stoi(argv[i]);
        const std::string each = std::to_string(size);
        const std::filesystem::path folder = out / (each + "x" + each) / "apps";
        std::filesystem::create_directories(folder);
        if (!WritePng((folder / (name + ".png")).string(), Icon(camera.Title, size))) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", (folder / (name + ".png")).string().c_str());
            return 1;
        }
    }
    return 0;
}
