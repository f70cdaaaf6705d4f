#!/usr/bin/env bash
# The backup's peak memory next to `zip -q -r -9 -P` of the same two folders
# in the same run: <owners> owners of FILES (default 132) small files each,
# the two commands alternating, REPETITIONS runs (default 3); peak resident
# memory and wall time from /usr/bin/time -v, medians. Builds bench_backup
# in Release (BENCH names one built already, BUILD_DIR another build folder).
#   bench/backup/memory.sh 10000
set -euo pipefail

owners=${1:?usage: memory.sh <owners>}
files=${FILES:-132}
repetitions=${REPETITIONS:-3}
. "$(dirname "$0")/common.sh"
"$bench" generate "$owners" "$work/data/Tessaro" "$work/docs/Tessaro" "$files"

mb() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }

declare -A seconds megabytes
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

count=$(find "$work/data/Tessaro" "$work/docs/Tessaro" -type f | wc -l)
echo "$owners owners, $count files, median of $repetitions runs"
printf '%-14s %10s %10s\n' "" "wall s" "peak MB"
printf '%-14s %10s %10s\n' "tessaro backup" "$(echo "${seconds[tessaro]}" | median)" "$(echo "${megabytes[tessaro]}" | median)"
printf '%-14s %10s %10s\n' "zip -r -9 -P" "$(echo "${seconds[zip]}" | median)" "$(echo "${megabytes[zip]}" | median)"
