// firstframe PROGRAM [ARGS...]: starts the program on $DISPLAY and waits until one of its
// windows is mapped and shows a drawn frame (at least two colours), then prints
// "<pid> <µs exec → mapped> <µs exec → first frame>" and exits, leaving the program running.
// Knows no game: every top-level window mapped on the display counts, so give each program
// a display of its own. The program's standard output goes to standard error. Gives up after 20 s
// (exit status 1).
#include <sys/select.h>
#include <unistd.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto giveUp = std::chrono::seconds(20);
// How long to wait between two looks at a mapped window that is still blank.
constexpr long pollMicroseconds = 1000;

// A window may vanish between its MapNotify and the look at it; that is no error here.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

long long microsecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

// A frame has been drawn when the window's pixels are not all one colour.
bool drawn(Display* display, Window window) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable) return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(a.width),
                              static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool twoColours = false;
    for (int y = 0; y < a.height && !twoColours; ++y) {
        for (int x = 0; x < a.width && !twoColours; ++x)
            twoColours = XGetPixel(image, x, y) != first;
    }
    XDestroyImage(image);
    return twoColours;
}

// Waits until the X connection has input or the timeout passes.
void waitForX(Display* display, long microseconds) {
    const int fd = ConnectionNumber(display);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval timeout{microseconds / 1000000, microseconds % 1000000};
    select(fd + 1, &readable, nullptr, nullptr, &timeout);
}

pid_t start(char** argv) {
    const pid_t pid = fork();
    if (pid == 0) {
        // Our standard output carries only the result line; the program's goes to stderr.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    return pid;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: firstframe PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "firstframe: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point started = Clock::now();
    const pid_t pid = start(argv + 1);
    std::vector<Window> mapped;
    std::optional<long long> mappedAt;
    while (Clock::now() - started < giveUp) {
        while (XPending(display) > 0) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == MapNotify) {
                mapped.push_back(e.xmap.window);
                if (!mappedAt) mappedAt = microsecondsSince(started);
            }
        }
        for (Window w : mapped) {
            if (!drawn(display, w)) continue;
            std::printf("%d %lld %lld\n", static_cast<int>(pid), *mappedAt,
                        microsecondsSince(started));
            XCloseDisplay(display);
            return 0;
        }
        waitForX(display, mapped.empty() ? 100000 : pollMicroseconds);
    }
    std::printf("%d -1 -1\n", static_cast<int>(pid));
    XCloseDisplay(display);
    return 1;
}
