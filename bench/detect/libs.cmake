# The port finder is the tests' own, compiled in: benchmarks build without the tests.
target_sources(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/core/ListeningPort.cpp)
target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
set(BENCH_LIBS tessaro_detect Qt6::Network)
