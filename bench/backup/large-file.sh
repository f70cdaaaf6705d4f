#!/usr/bin/env bash
# The backup of a documents folder holding one large file, next to
# `zip -q -r -9 -P` of the same two folders in the same run, both with the
# same sync of their archives (see common.sh): peak resident memory and
# wall time from /usr/bin/time -v, medians of REPETITIONS runs (default 3,
# at least 3), the two alternating. The file is SIZE_MB (default 2048) MiB:
# one half random bytes (a disk image's compressed or encrypted parts), the
# other half text lines with numbers that change (which deflate shrinks to
# about a fifth); the data folder holds a few small files. Builds
# bench_backup in Release (BENCH names one built already, BUILD_DIR another
# build folder; BEFORE another build timed beside).
#   bench/backup/large-file.sh
#   REPETITIONS=5 SIZE_MB=4096 bench/backup/large-file.sh
set -euo pipefail

size_mb=${SIZE_MB:-2048}
repetitions=${REPETITIONS:-3}
if [ "$repetitions" -lt 3 ]; then
  echo "large-file.sh: the median of at least three runs (REPETITIONS=$repetitions)" >&2
  exit 2
fi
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

echo "one file of $size_mb MiB, median of $repetitions runs; load $(cut -d' ' -f1-3 /proc/loadavg)"
print_beside_zip
