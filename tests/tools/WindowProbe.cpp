// What an X window shows, as a person would see it, for the window test script: its size and the
// bounding box of its dots that are not black.
// Usage: window_probe WINDOW_ID   (DISPLAY names the server)
// Prints "WIDTHxHEIGHT LEFT,TOP-RIGHT,BOTTOM" (the box inclusive; "none" when the window is all black).

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: window_probe WINDOW_ID\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("window_probe: cannot open the display\n", stderr);
        return 1;
    }
    const auto window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return 1;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return 1;
    int left = attributes.width;
    int top = attributes.height;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            if ((XGetPixel(image, x, y) & 0xFFFFFF) == 0) continue;
            if (x < left) left = x;
            if (x > right) right = x;
            if (y < top) top = y;
            if (y > bottom) bottom = y;
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    if (right < 0) {
        std::printf("%dx%d none\n", attributes.width, attributes.height);
    } else {
        std::printf("%dx%d %d,%d-%d,%d\n", attributes.width, attributes.height, left, top, right, bottom);
    }
    return 0;
}
