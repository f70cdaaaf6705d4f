// Starts a program and reports how long it took until its first top-level
// window was mapped on the X server, then ends it and reports its peak
// resident set. The map is seen as an X event, so no polling interval adds
// to the figure.
//
//     bench_start_mapwait PROGRAM [ARGS...]
//     -> "<milliseconds> <peak RSS in KiB>"
#include <X11/Xlib.h>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double seconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    // Top-level windows are children of the root window: their maps arrive
    // as substructure events of the root.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = seconds();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    if (child < 0)
        return 2;

    double mapped = -1;
    while (mapped < 0) {
        XEvent event;
        XNextEvent(display, &event);
        // Tool tips and menus are override-redirect; the window is not.
        if (event.type == MapNotify && !event.xmap.override_redirect)
            mapped = seconds();
    }
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    XCloseDisplay(display);
    std::printf("%.1f %ld\n", (mapped - start) * 1000.0, usage.ru_maxrss);
    return 0;
}
