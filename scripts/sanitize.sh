#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs them; then builds the fuzz targets and runs each briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# Both builds treat a compiler warning as an error unless told otherwise.
export TESSARO_WERROR=${TESSARO_WERROR:-ON}
# Each test program runs whole, as one process, so state leaking from one
# case into the next is caught.
BUILD_TYPE=Debug scripts/build.sh build-asan -DTESSARO_SANITIZE=address,undefined -DTESSARO_BUILD_TESTS=ON \
  -DTESSARO_TEST_SHARDS=1
(
  cd build-asan
  # Qt's own libraries are not instrumented; their leaks are not ours to fix.
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 900
)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTESSARO_BUILD_TESTS=OFF -DTESSARO_BUILD_FUZZ=ON -DTESSARO_WERROR="$TESSARO_WERROR" >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target fuzz_targets
# An input that crashes a fuzzer is kept in fuzz/crashes/ (git-ignored).
mkdir -p fuzz/crashes
for fuzzer in build-fuzz/bin/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  corpus=$(mktemp -d)
  echo "Fuzzing $(basename "$fuzzer") for ${FUZZ_SECONDS:-20} s"
  ASAN_OPTIONS=detect_leaks=0 "$fuzzer" -max_total_time="${FUZZ_SECONDS:-20}" -max_len=65536 -print_final_stats=0 \
    -artifact_prefix=fuzz/crashes/ \
    "$corpus" fuzz/corpus 2>&1 | tail -n 3
  rm -rf "$corpus"
done
