#!/usr/bin/env bash
# The backup's peak memory next to `zip -q -r -9 -P` of the same two folders
# in the same run, both with the same sync of their archives (see
# common.sh): <owners> owners of FILES (default 132) small files each, the
# two commands alternating, REPETITIONS runs (default 3); peak resident
# memory and wall time from /usr/bin/time -v, medians. Builds bench_backup
# in Release (BENCH names one built already, BUILD_DIR another build folder;
# BEFORE another build timed beside).
#   bench/backup/memory.sh 10000
set -euo pipefail

owners=${1:?usage: memory.sh <owners>}
files=${FILES:-132}
repetitions=${REPETITIONS:-3}
. "$(dirname "$0")/common.sh"
"$bench" generate "$owners" "$work/data/Tessaro" "$work/docs/Tessaro" "$files"

backup_beside_zip

count=$(find "$work/data/Tessaro" "$work/docs/Tessaro" -type f | wc -l)
echo "$owners owners, $count files, median of $repetitions runs; load $(cut -d' ' -f1-3 /proc/loadavg)"
print_beside_zip
