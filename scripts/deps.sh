#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need,
# only those that are missing.
set -euo pipefail

packages=(
  cmake ninja-build pkgconf g++ clang libclang-rt-dev clang-format
  qt6-base-dev qt6-translations-l10n libzip-dev libbz2-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev zip unzip 7zip libarchive-tools python3 time
  xvfb xauth x11-utils libx11-dev poppler-utils fp-utils fonts-dejavu-core
)
if [ "${TESSARO_DEPS_EXTRA:-}" != "" ]; then
  read -r -a extra <<<"$TESSARO_DEPS_EXTRA"
  packages+=("${extra[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
