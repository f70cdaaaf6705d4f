set(BENCH_LIBS tessaro_detect)
