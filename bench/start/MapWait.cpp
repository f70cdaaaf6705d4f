// Starts a program and reports how long it took until its first top-level
// window was mapped on the X server; then waits until the program has
// settled (no window mapped, moved or resized and no CPU time spent for
// half a second, at most 10 s) and reports its resident memory then, idle
// with its window shown, and its peak until then; then ends it. The map is
// seen as an X event, so no polling interval adds to the time.
//
//     bench_start_mapwait PROGRAM [ARGS...]
//     -> "<milliseconds> <idle resident KiB> <peak resident KiB>"
#include <X11/Xlib.h>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double seconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The CPU time the process has spent, in clock ticks; -1 when it is gone.
long cpuTicks(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    FILE* file = std::fopen(path, "r");
    if (!file)
        return -1;
    char line[1024] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    // After the command's name in parentheses: fields 3 to 15, utime and
    // stime the last two.
    const char* after = read ? std::strrchr(line, ')') : nullptr;
    unsigned long utime = 0;
    unsigned long stime = 0;
    if (!after ||
        std::sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2)
        return -1;
    return long(utime + stime);
}

// A field of /proc/<pid>/status in KiB ("VmRSS:", "VmHWM:"); 0 when absent.
long statusKiB(pid_t pid, const char* field) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/status", int(pid));
    FILE* file = std::fopen(path, "r");
    if (!file)
        return 0;
    char line[256];
    long value = 0;
    while (std::fgets(line, sizeof line, file)) {
        if (std::strncmp(line, field, std::strlen(field)) == 0) {
            std::sscanf(line + std::strlen(field), "%ld", &value);
            break;
        }
    }
    std::fclose(file);
    return value;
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

    // Settled: half a second without a window's map, move or resize and
    // with less than two ticks (20 ms) of CPU time.
    constexpr double kQuiet = 0.5;
    constexpr double kLongest = 10.0;
    double quietSince = seconds();
    long ticksThen = cpuTicks(child);
    while (seconds() - mapped < kLongest && seconds() - quietSince < kQuiet) {
        pollfd x{ConnectionNumber(display), POLLIN, 0};
        poll(&x, 1, 50);
        bool moved = false;
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            moved = true;
        }
        const long ticks = cpuTicks(child);
        if (moved || ticks < 0 || ticks - ticksThen >= 2) {
            quietSince = seconds();
            ticksThen = ticks;
        }
    }
    const long idle = statusKiB(child, "VmRSS:");
    const long peak = statusKiB(child, "VmHWM:");
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    std::printf("%.1f %ld %ld\n", (mapped - start) * 1000.0, idle, peak);
    return 0;
}
