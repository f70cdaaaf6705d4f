# bench_start is the minimal Qt Widgets program; the timer that watches the
# X server for the first mapped window is a program of its own.
set(BENCH_LIBS Qt6::Widgets)
find_package(X11 REQUIRED)
add_executable(bench_start_mapwait ${dir}/MapWait.cc)
target_link_libraries(bench_start_mapwait PRIVATE X11::X11)
