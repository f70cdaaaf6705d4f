#!/usr/bin/env bash
# The restore's whole process of two builds over the same pair, alternately
# in one run: wall time and peak resident memory from /usr/bin/time -v, each
# over a fresh copy of the same folders. BEFORE and AFTER name the two
# bench_backup programs (e.g. Release builds of two commits).
#   BEFORE=<bench_backup> AFTER=<bench_backup> bench/backup/restore-compare.sh <owners> [repetitions]
set -euo pipefail

owners=${1:?usage: restore-compare.sh <owners> [repetitions]}
repetitions=${2:-3}
before=${BEFORE:?BEFORE names a bench_backup}
after=${AFTER:?AFTER names a bench_backup}
BENCH=$after . "$(dirname "$0")/common.sh"

"$after" generate "$owners" "$work/data/Tessaro" "$work/docs/Tessaro"
"$after" backup "$work/pair" "$work/data/Tessaro" "$work/docs/Tessaro" "$password"
for _ in $(seq "$repetitions"); do
  for side in before after; do
    rm -rf "$work/run"
    mkdir -p "$work/run"
    cp -a "$work/data" "$work/docs" "$work/run/"
    sync
    read -r seconds kb < <(measure "${!side}" restore "$work/pair" "$work/run/data/Tessaro" \
      "$work/run/docs/Tessaro" "$password")
    awk -v side="$side" -v s="$seconds" -v kb="$kb" 'BEGIN { printf "%-6s %8.2f s %8.1f MB\n", side, s, kb / 1024 }'
  done
done
