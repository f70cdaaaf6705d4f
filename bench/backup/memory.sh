#!/usr/bin/env bash
# The backup's peak memory next to `zip -q -r -9 -P` of the same two folders
# in the same run: <owners> owners of FILES (default 132) small files each,
# the two commands alternating, REPETITIONS runs (default 3); peak resident
# memory and wall time from /usr/bin/time -v, medians. Builds bench_backup
# in Release (BUILD_DIR to use another build).
#   bench/backup/memory.sh 10000
set -euo pipefail

owners=${1:?usage: memory.sh <owners>}
files=${FILES:-132}
repetitions=${REPETITIONS:-3}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
password=benchmark-pw

TESSARO_DEPS_EXTRA="zlib1g-dev" "$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_BUILD_BENCH=ON -DTESSARO_BUILD_TESTS=OFF >/dev/null
nice ninja -C "$build" bench_backup >/dev/null
bench="$build/bin/bench_backup"

work=$(mktemp -d "${TMPDIR:-/tmp}/tessaro-memory-XXXXXX")
trap 'rm -rf "$work"' EXIT
# The engine takes the program's writer lock: a home of its own.
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_DATA_HOME"
"$bench" generate "$owners" "$work/data/Tessaro" "$work/docs/Tessaro" "$files"

# Prints "seconds megabytes" of a command run under /usr/bin/time -v.
measure() {
  local log="$work/time.log"
  /usr/bin/time -v "$@" 2>"$log" >/dev/null || { cat "$log" >&2; exit 1; }
  awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i] }
              /Maximum resident set size/ { kb = $2 }
              END { printf "%.2f %.1f\n", s, kb / 1024 }' "$log"
}

declare -A seconds megabytes
for ((i = 0; i < repetitions; i++)); do
  rm -f "$work"/pair.* "$work"/zip.*
  sync
  read -r s mb < <(measure "$bench" backup "$work/pair" "$work/data/Tessaro" "$work/docs/Tessaro" "$password")
  seconds[tessaro]+="$s "; megabytes[tessaro]+="$mb "
  sync
  read -r s mb < <(measure sh -c "cd '$work/data/Tessaro' && zip -q -r -9 -P $password '$work/zip.tsa' . &&
                                  cd '$work/docs/Tessaro' && zip -q -r -9 -P $password '$work/zip.tsd' .")
  seconds[zip]+="$s "; megabytes[zip]+="$mb "
done

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
count=$(find "$work/data/Tessaro" "$work/docs/Tessaro" -type f | wc -l)
echo "$owners owners, $count files, median of $repetitions runs"
printf '%-14s %10s %10s\n' "" "wall s" "peak MB"
printf '%-14s %10s %10s\n' "tessaro backup" "$(echo "${seconds[tessaro]}" | median)" "$(echo "${megabytes[tessaro]}" | median)"
printf '%-14s %10s %10s\n' "zip -r -9 -P" "$(echo "${seconds[zip]}" | median)" "$(echo "${megabytes[zip]}" | median)"
