/*
 * Starts a program on an X display, finds its window by title and measures the time from a
 * synthetic key press to the first change in the window's top strip. VirtualDisplay can supply the
 * display by launching Xvfb and learning its number through a pipe. The WindowRun constructor
 * waits for the window and gives it the focus, which Press relies on. KeyToPicture then joins
 * Press and TopHash over one connection, whose shared image is set up at the first look and
 * reused.
 */
#include "bench/live/WindowRun.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// A window that goes away between a query and its use is no reason to stop.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

::Window FindNamedWindow(Display* display, ::Window under, const char* name) {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    // The search goes depth first, testing each child before its descendants, since a window
    // manager may put the window inside a frame of its own. A window that has gone yields 0, which
    // means not found.
    if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) return 0;
    ::Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        char* title = nullptr;
        if (XFetchName(display, children[i], &title) != 0 && title != nullptr) {
            if (std::strcmp(title, name) == 0) found = children[i];
            XFree(title);
        }
        if (found == 0) found = FindNamedWindow(display, children[i], name);
    }
    // Xlib allocated the list, and it is released whether or not the name was found.
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace

VirtualDisplay::VirtualDisplay(const std::string& size) {
    int ends[2];
    if (pipe(ends) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The writing end becomes descriptor 3 in the child, the number passed to -displayfd below.
    posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The colour depth is appended to the size: "640x480" becomes "640x480x24".
    std::vector<std::string> arguments = {"Xvfb", "-displayfd", "3", "-screen", "0", size + "x24", "-nolisten", "tcp"};
    std::vector<char*> pointers;
    for (std::string& a : arguments) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    const int error = posix_spawnp(&Pid, "Xvfb", &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy closed, the server holds the writing end, so its early death shows as end of
    // file instead of a wait to the deadline.
    close(ends[1]);
    if (error != 0) {
        Pid = -1;
        close(ends[0]);
        return;
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    pollfd watched{ends[0], POLLIN, 0};
    const SteadyTime end = SteadyNow() + std::chrono::seconds(10);
    while (SteadyNow() < end && number.find('\n') == std::string::npos) {
        // Short polls let the loop look at the deadline even when nothing arrives.
        if (poll(&watched, 1, 100) <= 0) continue;
        char bytes[32];
        const ssize_t count = read(ends[0], bytes, sizeof bytes);
        if (count <= 0) break;
        // The number may come in pieces, so only the newline marks it as complete: "9" and then
        // "9\n" give ":99".
        number.append(bytes, static_cast<std::size_t>(count));
    }
    close(ends[0]);
    if (number.find('\n') != std::string::npos) Name = ":" + number.substr(0, number.find('\n'));
}

VirtualDisplay::~VirtualDisplay() {
    // Without a server there is nothing to signal, and kill with -1 would reach every process this
    // one may signal.
    if (Pid <= 0) return;
    kill(Pid, SIGTERM);
    waitpid(Pid, nullptr, 0);
}

// The X connection, and an image in memory shared with the server that the window's top is read into:
// a read-back costs the server one copy, not a transfer through the socket.
struct WindowRun::Connection {
    Display* Server = nullptr;
    XShmSegmentInfo Segment{};
    XImage* Image = nullptr;

    ~Connection() {
        // Detaching the segment needs the connection, so the image goes before the display is
        // closed.
        Release();
        if (Server != nullptr) XCloseDisplay(Server);
    }
    void Release() {
        if (Image == nullptr) return;
        // The server lets go first, then the image structure is freed, and last the memory is
        // unmapped; its address is kept in Segment, so it outlives the image.
        XShmDetach(Server, &Segment);
        XDestroyImage(Image);
        shmdt(Segment.shmaddr);
        Image = nullptr;
    }
    // An image of `width` x `height` for the window's visual; false when shared memory is not to be had.
    bool Reserve(const XWindowAttributes& attributes, int width, int height) {
        // An image of the right size is kept, which spares a new segment and a new attachment.
        if (Image != nullptr && Image->width == width && Image->height == height) return true;
        Release();
        // This creates only the description of the image. Its bytes_per_line, which may include
        // padding, then gives the size of the segment.
        Image = XShmCreateImage(Server, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
                                &Segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (Image == nullptr) return false;
        Segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(Image->bytes_per_line) * static_cast<std::size_t>(height),
                               IPC_CREAT | 0600);
        // Failure has two forms here: nullptr when there is no segment, and -1 from shmat when it
        // could not be mapped. The test below checks both.
        Segment.shmaddr = Image->data = Segment.shmid >= 0 ? static_cast<char*>(shmat(Segment.shmid, nullptr, 0)) : nullptr;
        // Marked for removal at once: it goes when both sides have let go of it, also if this process dies.
        if (Segment.shmid >= 0) shmctl(Segment.shmid, IPC_RMID, nullptr);
        Segment.readOnly = False;
        // Linux still lets the server attach a segment marked for removal, because this process
        // has it mapped.
        if (Segment.shmaddr == reinterpret_cast<char*>(-1) || Segment.shmaddr == nullptr || !XShmAttach(Server, &Segment)) {
            if (Segment.shmaddr != nullptr && Segment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(Segment.shmaddr);
            Image->data = nullptr;
            XDestroyImage(Image);
            Image = nullptr;
            return false;
        }
        return true;
    }
};

// The program is started in the initialiser list, before this side connects to the display. Window
// is assigned last, so the early returns leave it without a found window.
WindowRun::WindowRun(const std::string& binary, const std::vector<std::string>& words, const std::string& display,
                     const std::vector<std::string>& environment)
    : Program(
          [&] {
              std::vector<std::string> command = {binary, "--window", "--seed=1"};
              command.insert(command.end(), words.begin(), words.end());
              return command;
          }(),
          [&] {
              std::vector<std::string> variables = {"DISPLAY=" + display, "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="};
              variables.insert(variables.end(), environment.begin(), environment.end());
              return variables;
          }()),
      X(std::make_unique<Connection>()) {
    // The handler holds for the whole process. Xlib's default one would end the benchmark when a
    // window disappears during the search.
    XSetErrorHandler(IgnoreXErrors);
    X->Server = XOpenDisplay(display.c_str());
    if (X->Server == nullptr || !Program.Started()) return;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(X->Server, &eventBase, &errorBase, &major, &minor)) return;
    // One deadline covers both the search for the window and the wait until it is viewable.
    const SteadyTime end = SteadyNow() + std::chrono::seconds(20);
    ::Window found = 0;
    while (found == 0 && SteadyNow() < end) {
        found = FindNamedWindow(X->Server, DefaultRootWindow(X->Server), "Wolkenhainer");
        if (found == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (found == 0) return;
    // Mapped and drawn before it takes the keyboard focus.
    XWindowAttributes attributes{};
    // map_state is looked at only after the query has succeeded and filled it in.
    while (SteadyNow() < end && (XGetWindowAttributes(X->Server, found, &attributes) == 0 || attributes.map_state != IsViewable))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // X refuses the focus to a window that is not viewable, and IgnoreXErrors would swallow that
    // error; hence the wait above.
    XSetInputFocus(X->Server, found, RevertToParent, CurrentTime);
    // Waits until the server has dealt with the focus request, so that the first key press comes
    // after it.
    XSync(X->Server, False);
    Window = found;
}

// The body runs before the members are destroyed, so the program ends while the connection is
// still open.
WindowRun::~WindowRun() { Program.Stop(); }

SteadyTime WindowRun::Press(const char* keyName) {
    // The name is an Xlib keysym name such as "Return"; the server's keyboard map turns it into
    // the code of a physical key.
    const KeyCode code = XKeysymToKeycode(X->Server, XStringToKeysym(keyName));
    XTestFakeKeyEvent(X->Server, code, True, CurrentTime);
    XTestFakeKeyEvent(X->Server, code, False, CurrentTime);
    // Sends the buffered events without waiting for an answer. The time returned is that of
    // sending, not of the program's handling.
    XFlush(X->Server);
    return SteadyNow();
}

std::uint64_t WindowRun::TopHash() {
    // The window keeps its size in these runs: its attributes are asked for once, not at every look.
    if (X->Image == nullptr) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(X->Server, Window, &attributes) == 0) return 0;
        // Only the top eighth is read, 100 rows of a window 800 high, and at least one row. A
        // key's effect must show there to be noticed.
        if (!X->Reserve(attributes, attributes.width, std::max(attributes.height / 8, 1))) return 0;
    }
    const int height = X->Image->height;
    if (!XShmGetImage(X->Server, Window, X->Image, 0, 0, AllPlanes)) return 0;
    // FNV-1a over 64-bit words: the picture changes in whole dots, so no change escapes it.
    std::uint64_t hash = 14695981039346656037ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(X->Image->data);
    const std::size_t size = static_cast<std::size_t>(X->Image->bytes_per_line) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        // memcpy reads the word without any demand on alignment, and the loop condition keeps it
        // inside the image.
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * 1099511628211ull;
    }
    return hash;
}

std::optional<double> WindowRun::KeyToPicture(const char* keyName, std::chrono::milliseconds limit) {
    // The look before the key press gives the picture to compare with. It also sets up the shared
    // image on first use, so that this cost falls outside the measurement.
    const std::uint64_t before = TopHash();
    const SteadyTime pressed = Press(keyName);
    while (SteadyNow() < pressed + limit) {
        const bool changed = TopHash() != before;
        // Taken after the read-back, so the result includes the time of that copy and may be late
        // by the pause below.
        const SteadyTime seen = SteadyNow();
        if (changed) return SecondsBetween(pressed, seen);
        // The pause keeps the loop from occupying the server with requests while the program
        // draws.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return std::nullopt;
}
