#!/usr/bin/env bash
# The backup of a documents folder holding one large file, next to
# `zip -q -r -9 -P` of the same two folders in the same run: peak resident
# memory and wall time from /usr/bin/time -v, medians of REPETITIONS runs
# (default 1). The file is SIZE_MB (default 2048) MiB: one half random
# bytes (a disk image's compressed or encrypted parts), the other half
# text lines with numbers that change (which deflate shrinks to about a
# fifth); the data folder holds a few small files. Builds bench_backup in
# Release (BENCH names one built already, BUILD_DIR another build folder).
#   bench/backup/large-file.sh
set -euo pipefail

size_mb=${SIZE_MB:-2048}
repetitions=${REPETITIONS:-1}
. "$(dirname "$0")/common.sh"
"$bench" generate 1 "$work/data/Tessaro" "$work/docs/Tessaro" 20
image="$work/docs/Tessaro/disk.img"
half=$((size_mb / 2))
head -c "${half}M" /dev/urandom >"$image"
awk -v mb="$((size_mb - half))" 'BEGIN {
  total = mb * 1048576; n = 0
  while (n < total) {
    line = sprintf("%08d;záznam opravy %d;stav %d;cena %d.%02d Kč\n", NR++, n % 9973, n % 7, n % 100000, n % 100)
    printf "%s", line; n += length(line)
  } }' | head -c "$(((size_mb - half) * 1048576))" >>"$image"
sync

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

echo "one file of $size_mb MiB, median of $repetitions runs; archives: pair $(du -m "$work/pair.tsd" | cut -f1) MB, zip $(du -m "$work/zip.tsd" | cut -f1) MB"
printf '%-14s %10s %10s\n' "" "wall s" "peak MB"
printf '%-14s %10s %10s\n' "tessaro backup" "$(echo "${seconds[tessaro]}" | median)" "$(echo "${megabytes[tessaro]}" | median)"
printf '%-14s %10s %10s\n' "zip -r -9 -P" "$(echo "${seconds[zip]}" | median)" "$(echo "${megabytes[zip]}" | median)"
