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

backup_beside_zip

echo "one file of $size_mb MiB, median of $repetitions runs; archives: pair $(du -m "$work/pair.tsd" | cut -f1) MB, zip $(du -m "$work/zip.tsd" | cut -f1) MB"
print_beside_zip
