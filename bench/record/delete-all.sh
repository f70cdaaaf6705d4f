#!/usr/bin/env bash
# Deleting every owner ("Smazat vše") among <owners> owners (default 10000,
# 55 files each): the whole deletion, and the start's finishing of one that
# was ended as killed halfway through its files, each next to `rm -rf` of
# the same two folders from the same run; the median of RUNS runs (3).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
owners=${1:-10000}
runs=${RUNS:-3}
"$root/scripts/deps.sh"
build=${BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_BUILD_BENCH=ON \
  -DTESSARO_BUILD_TESTS=OFF >/dev/null
nice ninja -C "$build" bench_record bench_backup >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/tessaro-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config"
data="$XDG_DATA_HOME/Tessaro/"
documents="$HOME/Documents/Tessaro/"

fill() {
  rm -rf "$data" "$documents"
  "$build/bin/bench_backup" generate "$owners" "$data" "$documents" >/dev/null
  sync
}
seconds() { # <command...>: wall seconds
  local start end
  start=$(date +%s.%N)
  "$@"
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}
median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
removeBoth() { rm -rf "$data" "$documents"; sync -f "$XDG_DATA_HOME"; }

fill
files=$(find "$data" "$documents" | wc -l)
whole="" finish="" floor=""
for ((run = 0; run < runs; run++)); do
  # The reference first in odd runs, last in even ones.
  if ((run % 2 == 0)); then
    fill && floor+=" $(seconds removeBoth)"
  fi
  fill && whole+=" $(seconds "$build/bin/bench_record" --delete-all)"
  fill
  code=0
  "$build/bin/bench_record" "--delete-all-cut=$((files / 2))" || code=$?
  [ "$code" = 77 ] || { echo "the cut-short deletion ended with $code" >&2; exit 1; }
  left=$( (find "$data" "$documents" 2>/dev/null || true) | wc -l)
  finish+=" $(seconds "$build/bin/bench_record" --finish-start)"
  [ ! -e "$data" ] && [ ! -e "$documents" ] || { echo "the start left the folders" >&2; exit 1; }
  if ((run % 2 == 1)); then
    fill && floor+=" $(seconds removeBoth)"
  fi
done
w=$(echo "$whole" | median) f=$(echo "$finish" | median) r=$(echo "$floor" | median)
echo "owners: $owners, files and folders: $files, left by the cut-short deletion: $left; median of $runs; load: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v w="$w" -v f="$f" -v r="$r" 'BEGIN {
  printf "delete all, whole:              %7.2f s  (%.2fx rm -rf)\n", w, w / r
  printf "the start finishing the half:   %7.2f s  (%.2fx rm -rf of the whole)\n", f, f / r
  printf "rm -rf of both folders + sync:  %7.2f s\n", r
}'
