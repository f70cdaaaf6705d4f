#!/usr/bin/env bash
# The shipped TessaroDetect against `lshw -short` and `hwinfo --short` on the
# same machine, as medians: the utility takes no options and runs only through
# its window, so its start (to the window drawn, on Qt's VNC platform) and
# its detection and export (the same code, without the window, as a whole
# process) are timed apart. An empty Qt window of the same size is the floor
# of the start. Installs what is missing (Debian packages), builds in Release.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
runs=${RUNS:-21}

missing=()
for pkg in lshw hwinfo hyperfine libbenchmark-dev; do
    dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
done
if ((${#missing[@]})); then
    SUDO=""
    if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
    $SUDO apt-get update -qq
    $SUDO apt-get install -y "${missing[@]}"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_BUILD_BENCH=ON -DTESSARO_BUILD_TESTS=OFF >/dev/null
nice ninja -C "$build" TessaroDetect bench_detect >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
bench="$build/bin/bench_detect"

echo "Fields filled by one detection on this machine: $("$bench" --once "$out")"
echo "Lines of lshw -short: $(lshw -short 2>/dev/null | wc -l); of hwinfo --short: $(hwinfo --short 2>/dev/null | wc -l)"

echo "TessaroDetect, start to window drawn: $("$bench" --window "$runs" "$build/bin/TessaroDetect")"
echo "Empty Qt window, start to window drawn: $("$bench" --window "$runs" "$bench" --empty-window)"

hyperfine --warmup 3 --runs "$runs" -N --export-csv "$out/times.csv" \
    -n "detection and export" "$bench --once $out" \
    -n "lshw -short" "lshw -short" \
    -n "hwinfo --short" "hwinfo --short" >/dev/null
# Medians: one slow run of a tool that waits on hardware distorts a mean.
awk -F, 'NR > 1 { printf "%s: %.1f ms median of '"$runs"' (%.1f to %.1f)\n", $1, $4 * 1000, $7 * 1000, $8 * 1000 }' \
    "$out/times.csv"
