set(BENCH_LIBS tessaro_detect Qt6::Network)
