#!/usr/bin/env bash
# Whole-process times: the detection over the Linux sources writing the
# hardware list file, against `lshw -short` and `hwinfo --short` on the same
# machine. Installs what is missing (Debian packages), builds in Release.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-$root/build-bench}

missing=()
for pkg in lshw hwinfo hyperfine libbenchmark-dev; do
    dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
done
if ((${#missing[@]})); then
    apt-get update -qq
    apt-get install -y "${missing[@]}"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_BUILD_BENCH=ON -DTESSARO_BUILD_TESTS=OFF >/dev/null
nice ninja -C "$build" bench_detect >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
bench="$build/bin/bench_detect"

echo "Fields filled by one detection on this machine: $("$bench" --once "$out")"
echo "Lines of lshw -short: $(lshw -short 2>/dev/null | wc -l); of hwinfo --short: $(hwinfo --short 2>/dev/null | wc -l)"

hyperfine --warmup 3 --runs "${RUNS:-20}" -N \
    --export-markdown "$out/times.md" \
    -n TessaroDetect "$bench --once $out" \
    -n "lshw -short" "lshw -short" \
    -n "hwinfo --short" "hwinfo --short"
cat "$out/times.md"

# In-process figure of the same work.
"$bench" --benchmark_min_time=1
