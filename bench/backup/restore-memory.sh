#!/usr/bin/env bash
# The restore's peak memory next to `unzip -o -P` of the same pair over a
# copy of the same folders (unzip with the restore's sync, see common.sh),
# in the same run, at two sizes of the data set;
# the difference between the sizes, per file, is what each holds per file.
# Peak resident memory from /usr/bin/time -v. Builds bench_backup in Release
# (BENCH names one built already, e.g. of another commit; BUILD_DIR another
# build folder).
#   bench/backup/restore-memory.sh 1000 4000
set -euo pipefail

small=${1:?usage: restore-memory.sh <owners> <more owners>}
large=${2:?usage: restore-memory.sh <owners> <more owners>}
. "$(dirname "$0")/common.sh"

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
  read -r _ restore[$owners] < <(measure "$bench" restore "$work/set/pair" "$work/set/tessaro-data/Tessaro" \
    "$work/set/tessaro-docs/Tessaro" "$password")
  read -r _ unzip[$owners] < <(measure sh -c "$(unzip_restore "$work/set/pair" "$work/set/unzip-data/Tessaro" \
    "$work/set/unzip-docs/Tessaro")")
done

printf '%-28s %12s %12s\n' "" "restore MB" "unzip MB"
for owners in "$small" "$large"; do
  awk -v label="$owners owners (${files[$owners]} files)" -v r="${restore[$owners]}" -v u="${unzip[$owners]}" \
    'BEGIN { printf "%-28s %12.1f %12.1f\n", label, r / 1024, u / 1024 }'
done
awk -v n=$((files[$large] - files[$small])) -v r=$((restore[$large] - restore[$small])) \
  -v u=$((unzip[$large] - unzip[$small])) \
  'BEGIN { printf "%-28s %12.0f %12.0f\n", "bytes per file", r * 1024 / n, u * 1024 / n }'
