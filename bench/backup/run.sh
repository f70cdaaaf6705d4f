#!/usr/bin/env bash
# Backup and restore of a data set of <owners> owners (55 small files each),
# timed next to `zip -q -r -9 -P` and `unzip -q -o -P` of the same data in
# the same run; wall time and peak memory from /usr/bin/time -v, median of
# REPETITIONS runs (default 5). The backup runs twice: the engine alone and
# through the backup window (offscreen, its export button pressed), whole
# processes both. The restore is also timed until its folders are in place,
# before its former files are deleted. Builds bench_backup in Release
# (BENCH names one built already, BUILD_DIR another build folder).
#   bench/backup/run.sh 1000
set -euo pipefail

owners=${1:?usage: run.sh <owners>}
repetitions=${REPETITIONS:-5}
. "$(dirname "$0")/common.sh"
"$bench" generate "$owners" "$work/data/Tessaro" "$work/docs/Tessaro"
for side in tessaro unzip; do
  cp -a "$work/data" "$work/$side-data"
  cp -a "$work/docs" "$work/$side-docs"
done

declare -A times memory
run() {
  local name=$1; shift
  sync
  read -r seconds kb < <(measure "$@")
  times[$name]+="$seconds "
  memory[$name]=$kb
}

for ((i = 0; i < repetitions; i++)); do
  rm -f "$work"/pair.* "$work"/zip.* "$work"/window.*
  run "tessaro backup" "$bench" backup "$work/pair" "$work/data/Tessaro" "$work/docs/Tessaro" "$password"
  run "backup window" env QT_QPA_PLATFORM=offscreen "$bench" window "$work/window" "$work/data/Tessaro" "$work/docs/Tessaro"
  run "zip -r -9 -P" sh -c "cd '$work/data/Tessaro' && zip -q -r -9 -P $password '$work/zip.tsa' . &&
                           cd '$work/docs/Tessaro' && zip -q -r -9 -P $password '$work/zip.tsd' ."
  run "tessaro restore" env TESSARO_BENCH_IN_PLACE="$work/in-place" "$bench" restore "$work/pair" "$work/tessaro-data/Tessaro" "$work/tessaro-docs/Tessaro" "$password"
  run "unzip -o -P" sh -c "unzip -q -o -P $password '$work/pair.tsa' -d '$work/unzip-data/Tessaro' &&
                          unzip -q -o -P $password '$work/pair.tsd' -d '$work/unzip-docs/Tessaro'"
done

files=$(find "$work/data/Tessaro" "$work/docs/Tessaro" -type f | wc -l)
echo "$owners owners, $files files, median of $repetitions runs"
printf '%-16s %10s %12s %12s\n' "" "wall s" "peak MB" "archive KB"
# Until the restored folders are in place (the program restarts then; the
# former files are deleted meanwhile, which "tessaro restore" includes).
times["restore in place"]=$(cat "$work/in-place")
for name in "tessaro backup" "backup window" "zip -r -9 -P" "restore in place" "tessaro restore" "unzip -o -P"; do
  size=""
  case $name in
    "tessaro backup") size=$(( ($(stat -c %s "$work/pair.tsa") + $(stat -c %s "$work/pair.tsd")) / 1024 )) ;;
    "backup window") size=$(( ($(stat -c %s "$work/window.tsa") + $(stat -c %s "$work/window.tsd")) / 1024 )) ;;
    "zip -r -9 -P") size=$(( ($(stat -c %s "$work/zip.tsa") + $(stat -c %s "$work/zip.tsd")) / 1024 )) ;;
  esac
  printf '%-16s %10s %12s %12s\n' "$name" "$(echo "${times[$name]}" | median)" \
    "$(awk -v kb="${memory[$name]:-}" 'BEGIN { if (kb == "") print "-"; else printf "%.1f", kb / 1024 }')" "$size"
done
