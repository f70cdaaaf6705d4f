# shellcheck shell=bash
# Sourced by the backup benchmarks. Gives bench: the bench_backup that BENCH
# names, else a Release build into BUILD_DIR (default build-bench); before:
# the bench_backup that BEFORE names (another build, e.g. of an earlier
# commit), timed beside in the same run, or nothing; work: a folder removed
# at exit, with a home of its own, since the engine takes the program's
# writer lock beside the data folder; password; measure and median; the
# commands of the program and of zip and unzip, each with the same sync.
#
# The same sync on both sides: the program syncs each archive it writes
# (fdatasync) before it puts the pair in place, and the restore syncs the
# file system of the restored folders (syncfs) before it swaps them in. zip
# and unzip do neither, so their commands end with `sync -d` of the two
# archives and `sync -f` of the folders restored; without them they would
# be timed up to the page cache alone.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
password=benchmark-pw

TESSARO_DEPS_EXTRA="zlib1g-dev" "$root/scripts/deps.sh"
bench=${BENCH:-}
if [ -z "$bench" ]; then
  build=${BUILD_DIR:-$root/build-bench}
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_BUILD_BENCH=ON \
    -DTESSARO_BUILD_TESTS=OFF >/dev/null
  nice ninja -C "$build" bench_backup >/dev/null
  bench="$build/bin/bench_backup"
fi
before=${BEFORE:-}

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

# The median of the numbers on standard input, separated by spaces (of an
# even count, the mean of the middle two).
median() {
  tr ' ' '\n' | grep . | sort -n |
    awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

mb() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }

# The size of an archive pair in KB.
pair_kb() { echo $((($(stat -c %s "$1.tsa") + $(stat -c %s "$1.tsd")) / 1024)); }

# The shell commands of zip's backup of <data> and <documents> into the
# pair <base>.tsa/.tsd, each archive synced, and of unzip's restore of the
# pair into <data> and <documents> over what they hold, each folder's file
# system synced; for `measure sh -c`.
zip_backup() { # <base> <data> <documents>
  echo "cd '$2' && zip -q -r -9 -P $password '$1.tsa' . && cd '$3' && zip -q -r -9 -P $password '$1.tsd' . &&
        sync -d '$1.tsa' '$1.tsd'"
}
unzip_restore() { # <base> <data> <documents>
  echo "unzip -q -o -P $password '$1.tsa' -d '$2' && unzip -q -o -P $password '$1.tsd' -d '$3' &&
        sync -f '$2' && sync -f '$3'"
}

# Backs up $work/data/Tessaro and $work/docs/Tessaro with the program (and
# the build before, when given) and with zip, `repetitions` times, the
# program first in the first, third … runs and zip first in the others; the
# archives stay as $work/pair.*, $work/before.* and $work/zip.* of the last
# run.
declare -A seconds megabytes
zip_beside() {
  sync
  read -r s kb < <(measure sh -c "$(zip_backup "$work/zip" "$work/data/Tessaro" "$work/docs/Tessaro")")
  seconds[zip]+="$s "; megabytes[zip]+="$(mb "$kb") "
}
backup_beside_zip() {
  # Read once before, so that the first command meets the files as the others do.
  find "$work/data/Tessaro" "$work/docs/Tessaro" -type f -print0 | xargs -0 cat >/dev/null
  for ((i = 0; i < repetitions; i++)); do
    rm -f "$work"/pair.* "$work"/before.* "$work"/zip.*
    if ((i % 2 == 1)); then zip_beside; fi
    sync
    read -r s kb < <(measure "$bench" backup "$work/pair" "$work/data/Tessaro" "$work/docs/Tessaro" "$password")
    seconds[tessaro]+="$s "; megabytes[tessaro]+="$(mb "$kb") "
    if [ -n "$before" ]; then
      sync
      read -r s kb < <(measure "$before" backup "$work/before" "$work/data/Tessaro" "$work/docs/Tessaro" "$password")
      seconds[before]+="$s "; megabytes[before]+="$(mb "$kb") "
    fi
    if ((i % 2 == 0)); then zip_beside; fi
  done
}

# The medians of each, one row each, with the archives' size and the time
# and size against zip's.
print_beside_zip() {
  local zs zk
  zs=$(echo "${seconds[zip]}" | median)
  zk=$(pair_kb "$work/zip")
  printf '%-16s %10s %10s %12s %10s %10s\n' "" "wall s" "peak MB" "archives KB" "time/zip" "size/zip"
  local side name
  for side in tessaro before zip; do
    [ -n "${seconds[$side]:-}" ] || continue
    case $side in
      tessaro) name="tessaro backup" base=pair ;;
      before) name="before" base=before ;;
      zip) name="zip -r -9 -P" base=zip ;;
    esac
    local s k
    s=$(echo "${seconds[$side]}" | median)
    k=$(pair_kb "$work/$base")
    awk -v n="$name" -v s="$s" -v m="$(echo "${megabytes[$side]}" | median)" -v k="$k" -v zs="$zs" -v zk="$zk" \
      'BEGIN { printf "%-16s %10.2f %10s %12d %9.2fx %9.3fx\n", n, s, m, k, s / zs, k / zk }'
  done
}
