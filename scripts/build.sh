#!/usr/bin/env bash
# Configures and builds into a build folder: build.sh DIR [cmake options...]
# BUILD_TARGETS, when set, names the targets to build (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
# TESSARO_WERROR=ON (CI) makes every compiler warning an error.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DTESSARO_WERROR="${TESSARO_WERROR:-OFF}" "$@" >/dev/null
targets=()
if [ -n "${BUILD_TARGETS:-}" ]; then
  read -r -a names <<<"$BUILD_TARGETS"
  for t in "${names[@]}"; do targets+=(--target "$t"); done
fi
cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
