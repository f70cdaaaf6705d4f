set(BENCH_LIBS tessaro_ui)
