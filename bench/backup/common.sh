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

mb() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }

# Backs up $work/data/Tessaro and $work/docs/Tessaro with the program and
# with `zip -q -r -9 -P`, the two alternating, `repetitions` times; the
# archives stay as $work/pair.* and $work/zip.* of the last run.
declare -A seconds megabytes
backup_beside_zip() {
  for ((i = 0; i < repetitions; i++)); do
    rm -f "$work"/pair.* "$work"/zip.*
    sync
    read -r s kb < <(measure "$bench" backup "$work/pair" "$work/data/Tessaro" "$work/docs/Tessaro" "$password")
    seconds[tessaro]+="$s "; megabytes[tessaro]+="$(mb "$kb") "
    sync
    read -r s kb < <(measure sh -c "cd '$work/data/Tessaro' && zip -q -r -9 -P $password '$work/zip.tsa' . &&
                                    cd '$work/docs/Tessaro' && zip -q -r -9 -P $password '$work/zip.tsd' .")
    seconds[zip]+="$s "; megabytes[zip]+="$(mb "$kb") "
  done
}

# The medians of both, one row each.
print_beside_zip() {
  printf '%-14s %10s %10s\n' "" "wall s" "peak MB"
  printf '%-14s %10s %10s\n' "tessaro backup" "$(echo "${seconds[tessaro]}" | median)" "$(echo "${megabytes[tessaro]}" | median)"
  printf '%-14s %10s %10s\n' "zip -r -9 -P" "$(echo "${seconds[zip]}" | median)" "$(echo "${megabytes[zip]}" | median)"
}
