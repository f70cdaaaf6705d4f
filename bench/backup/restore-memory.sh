#!/usr/bin/env bash
# The restore's peak memory next to `unzip -o -P` of the same pair over a
# copy of the same folders, in the same run, at two sizes of the data set;
# the difference between the sizes, per file, is what each holds per file.
# Peak resident memory from /usr/bin/time -v. Builds bench_backup in Release
# unless BENCH names one.
#   bench/backup/restore-memory.sh 1000 4000
set -euo pipefail

small=${1:?usage: restore-memory.sh <owners> <more owners>}
large=${2:?usage: restore-memory.sh <owners> <more owners>}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
password=benchmark-pw

# BENCH names a bench_backup built already (e.g. of another commit).
bench=${BENCH:-}
if [ -z "$bench" ]; then
  TESSARO_DEPS_EXTRA="zlib1g-dev" "$root/scripts/deps.sh"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_BUILD_BENCH=ON -DTESSARO_BUILD_TESTS=OFF >/dev/null
  nice ninja -C "$build" bench_backup >/dev/null
  bench="$build/bin/bench_backup"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tessaro-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Peak resident memory of a command in KB.
peak() {
  /usr/bin/time -v "$@" 2>"$work/time.log" >/dev/null || { cat "$work/time.log" >&2; exit 1; }
  awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.log"
}

declare -A files restore unzip
for owners in "$small" "$large"; do
  rm -rf "$work/set"
  mkdir -p "$work/set"
  "$bench" generate "$owners" "$work/set/data/Tessaro" "$work/set/docs/Tessaro"
  "$bench" backup "$work/set/pair" "$work/set/data/Tessaro" "$work/set/docs/Tessaro" "$password"
  for side in tessaro unzip; do
    cp -a "$work/set/data" "$work/set/$side-data"
    cp -a "$work/set/docs" "$work/set/$side-docs"
  done
  files[$owners]=$(find "$work/set/data/Tessaro" "$work/set/docs/Tessaro" -type f | wc -l)
  sync
  restore[$owners]=$(peak "$bench" restore "$work/set/pair" "$work/set/tessaro-data/Tessaro" \
    "$work/set/tessaro-docs/Tessaro" "$password")
  unzip[$owners]=$(peak sh -c "unzip -q -o -P $password '$work/set/pair.tsa' -d '$work/set/unzip-data/Tessaro' &&
                               unzip -q -o -P $password '$work/set/pair.tsd' -d '$work/set/unzip-docs/Tessaro'")
done

printf '%-28s %12s %12s\n' "" "restore MB" "unzip MB"
for owners in "$small" "$large"; do
  awk -v label="$owners owners (${files[$owners]} files)" -v r="${restore[$owners]}" -v u="${unzip[$owners]}" \
    'BEGIN { printf "%-28s %12.1f %12.1f\n", label, r / 1024, u / 1024 }'
done
awk -v n=$((files[$large] - files[$small])) -v r=$((restore[$large] - restore[$small])) \
  -v u=$((unzip[$large] - unzip[$small])) \
  'BEGIN { printf "%-28s %12.0f %12.0f\n", "bytes per file", r * 1024 / n, u * 1024 / n }'
