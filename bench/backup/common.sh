# shellcheck shell=bash
# Sourced by the backup benchmarks. Gives bench: the bench_backup that BENCH
# names, else a Release build into BUILD_DIR (default build-bench); work: a
# folder removed at exit, with a home of its own, since the engine takes the
# program's writer lock beside the data folder; password; measure and median.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
password=benchmark-pw

bench=${BENCH:-}
if [ -z "$bench" ]; then
  build=${BUILD_DIR:-$root/build-bench}
  TESSARO_DEPS_EXTRA="zlib1g-dev" "$root/scripts/deps.sh"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_BUILD_BENCH=ON \
    -DTESSARO_BUILD_TESTS=OFF >/dev/null
  nice ninja -C "$build" bench_backup >/dev/null
  bench="$build/bin/bench_backup"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tessaro-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_DATA_HOME"

# Runs a command under /usr/bin/time -v; prints "seconds kilobytes" (wall
# time, peak resident memory).
measure() {
  local log="$work/time.log"
  /usr/bin/time -v "$@" 2>"$log" >/dev/null || { cat "$log" >&2; exit 1; }
  awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i] }
              /Maximum resident set size/ { kb = $2 }
              END { printf "%.3f %d\n", s, kb }' "$log"
}

# The median of the numbers on standard input, separated by spaces.
median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
