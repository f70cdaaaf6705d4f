#!/usr/bin/env bash
# Installs what is missing, builds and starts Tessaro.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# The same build folder as the tests; only the programs and what lies beside them are built.
BUILD_TARGETS="Tessaro TessaroDetect tessaro_lang tessaro_help" scripts/build.sh build
exec build/bin/Tessaro "$@"
