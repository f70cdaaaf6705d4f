#!/usr/bin/env bash
# Backup and restore of a data set of <owners> owners (55 small files each),
# timed next to `zip -q -r -9 -P` and `unzip -q -o -P` of the same data in
# the same run; wall time and peak memory from /usr/bin/time -v, median of
# REPETITIONS runs (default 4). zip and unzip end with the same sync as the
# program (see common.sh). The order turns from run to run: the program
# goes first in the first, third … runs, zip or unzip in the second, fourth
# …, and each ratio is also given by the order it was measured in.
#
# The backup runs as the engine alone and through the backup window
# (offscreen, its export button pressed), whole processes both, with the
# longest the window's event loop kept a timer waiting meanwhile (how long
# the window did not answer); BEFORE=<a bench_backup of another build>
# times that build's engine beside. The
# restore of the program's pair runs twice each: over a fresh copy of the
# same folders (the program replaces every file and deletes the former
# ones, unzip -o writes over them in place), and into a fresh, empty folder
# (nothing to replace). The restore over the copy is also timed until its
# folders are in place, before its former files are deleted. Builds
# bench_backup in Release (BENCH names one built already, BUILD_DIR another
# build folder).
#   bench/backup/run.sh 3000
#   REPETITIONS=5 BEFORE=/path/to/old/bin/bench_backup bench/backup/run.sh 10000
set -euo pipefail

owners=${1:?usage: run.sh <owners>}
repetitions=${REPETITIONS:-4}
. "$(dirname "$0")/common.sh"
"$bench" generate "$owners" "$work/data/Tessaro" "$work/docs/Tessaro"

declare -A times memory
run() {
  local name=$1
  shift
  sync
  read -r seconds kb < <(measure "$@")
  times[$name]+="$seconds "
  memory[$name]+="$(mb "$kb") "
}
# Fresh folders for a restore: a copy of the data set, or empty ones.
fresh() { # <folder> copy|empty
  rm -rf "$1"
  mkdir -p "$1/data" "$1/docs"
  if [ "$2" = copy ]; then
    cp -a "$work/data/Tessaro" "$1/data/"
    cp -a "$work/docs/Tessaro" "$1/docs/"
  else
    mkdir -p "$1/data/Tessaro" "$1/docs/Tessaro"
  fi
}

# The backups first, then the restores: restoring makes and deletes as
# many files again, which would leave the next backup to meet the data set
# out of the caches while the commands after it find it back in. The data
# set is read once before, so that the first backup meets it as the others do.
find "$work/data/Tessaro" "$work/docs/Tessaro" -type f -print0 | xargs -0 cat >/dev/null
backup_tessaro() { run "tessaro backup" "$bench" backup "$work/pair" "$work/data/Tessaro" "$work/docs/Tessaro" "$password"; }
backup_before() {
  [ -z "$before" ] || run "before backup" "$before" backup "$work/before" "$work/data/Tessaro" "$work/docs/Tessaro" "$password"
}
backup_window() {
  run "backup window" env QT_QPA_PLATFORM=offscreen TESSARO_BENCH_EVENT_WAIT="$work/event-wait" "$bench" window \
    "$work/window" "$work/data/Tessaro" "$work/docs/Tessaro"
}
backup_zip() { run "zip -r -9 -P" sh -c "$(zip_backup "$work/zip" "$work/data/Tessaro" "$work/docs/Tessaro")"; }
restore_over_copy() {
  fresh "$work/t" copy
  run "restore over copy" env TESSARO_BENCH_IN_PLACE="$work/in-place" "$bench" restore "$work/pair" \
    "$work/t/data/Tessaro" "$work/t/docs/Tessaro" "$password"
}
unzip_over_copy() {
  fresh "$work/u" copy
  run "unzip over copy" sh -c "$(unzip_restore "$work/pair" "$work/u/data/Tessaro" "$work/u/docs/Tessaro")"
}
restore_fresh() {
  fresh "$work/t" empty
  run "restore fresh" "$bench" restore "$work/pair" "$work/t/data/Tessaro" "$work/t/docs/Tessaro" "$password"
}
unzip_fresh() {
  fresh "$work/u" empty
  run "unzip fresh" sh -c "$(unzip_restore "$work/pair" "$work/u/data/Tessaro" "$work/u/docs/Tessaro")"
}
# Runs the steps given in their order in the first, third … runs (i even),
# in the reverse order in the others.
in_turn() { # <i> <step>...
  local i=$1
  shift
  local steps=("$@") k
  if ((i % 2 == 0)); then
    for ((k = 0; k < ${#steps[@]}; k++)); do "${steps[k]}"; done
  else
    for ((k = ${#steps[@]} - 1; k >= 0; k--)); do "${steps[k]}"; done
  fi
}
for ((i = 0; i < repetitions; i++)); do
  rm -f "$work"/pair.* "$work"/before.* "$work"/zip.* "$work"/window.*
  in_turn "$i" backup_tessaro backup_before backup_window backup_zip
done
for ((i = 0; i < repetitions; i++)); do
  in_turn "$i" restore_over_copy unzip_over_copy
  in_turn "$i" restore_fresh unzip_fresh
  rm -rf "$work/t" "$work/u"
done

files=$(find "$work/data/Tessaro" "$work/docs/Tessaro" -type f | wc -l)
echo "$owners owners, $files files, median of $repetitions runs; load $(cut -d' ' -f1-3 /proc/loadavg)"
# Until the restored folders are in place (the program restarts then; the
# former files are deleted meanwhile, which "restore over copy" includes).
times["restore in place"]=$(cat "$work/in-place")
printf '%-18s %10s %10s %12s %10s %10s\n' "" "wall s" "peak MB" "archives KB" "against" "size"
for name in "tessaro backup" "before backup" "backup window" "zip -r -9 -P" "restore in place" \
  "restore over copy" "unzip over copy" "restore fresh" "unzip fresh"; do
  [ -n "${times[$name]:-}" ] || continue
  size="" base="" against=""
  case $name in
    "tessaro backup") base=pair against="zip -r -9 -P" ;;
    "before backup") base=before against="zip -r -9 -P" ;;
    "backup window") base=window against="zip -r -9 -P" ;;
    "zip -r -9 -P") base=zip ;;
    "restore in place" | "restore over copy") against="unzip over copy" ;;
    "restore fresh") against="unzip fresh" ;;
  esac
  [ -n "$base" ] && size=$(pair_kb "$work/$base")
  reference=""
  [ -n "$against" ] && reference=$(echo "${times[$against]}" | median)
  awk -v n="$name" -v s="$(echo "${times[$name]}" | median)" -v m="$(echo "${memory[$name]:-}" | median)" \
    -v k="$size" -v zk="$(pair_kb "$work/zip")" -v r="$reference" \
    'BEGIN { printf "%-18s %10.2f %10s %12s %10s %10s\n", n, s, (m == "" ? "-" : m), k,
             (r == "" ? "" : sprintf("%.2fx", s / r)), (k == "" ? "" : sprintf("%.3fx", k / zk)) }'
done
echo "(against: the time beside zip's or unzip's of the same run; size: the archives beside zip's)"
# Each run's ratio, by the order of the run: the program first (runs 1, 3 …)
# or second (runs 2, 4 …).
for pair in "tessaro backup|zip -r -9 -P" "backup window|zip -r -9 -P" "restore over copy|unzip over copy" \
  "restore fresh|unzip fresh"; do
  name=${pair%|*} against=${pair#*|}
  [ -n "${times[$name]:-}" ] || continue
  awk -v n="$name" -v a="${times[$name]}" -v b="${times[$against]}" 'BEGIN {
    k = split(a, x, " "); split(b, y, " "); first = ""; second = ""
    for (i = 1; i <= k; i++) {
      r = sprintf("%.2fx", x[i] / y[i])
      if (i % 2 == 1) first = first " " r; else second = second " " r
    }
    printf "%-18s first:%s  second:%s\n", n, first, (second == "" ? " -" : second) }'
done
echo "backup window: its event loop kept a timer of 10 ms waiting $(median <"$work/event-wait") ms at most (median)"
