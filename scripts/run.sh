#!/usr/bin/env bash
# Installs what is missing, builds and starts Tessaro.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh build -DTESSARO_BUILD_TESTS=OFF
exec build/bin/Tessaro "$@"
