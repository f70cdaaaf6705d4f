find_package(ZLIB REQUIRED)
set(BENCH_LIBS tessaro_ui ZLIB::ZLIB)
