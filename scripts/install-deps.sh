#!/usr/bin/env bash
# Installs the Debian packages needed to build and test tolvar, if any are
# missing. Add new build or test dependencies to PACKAGES below.
set -euo pipefail

PACKAGES=(
  g++
  cmake
  make
  libgtest-dev
  bash
  diffutils  # diff, cmp: golden tests
  perl       # byte-safe substitution in golden tests
  coreutils  # timeout, mktemp, realpath: golden tests
  findutils  # find: golden tests
  clang           # fuzz/run.sh only: the libFuzzer target
  libclang-rt-dev # fuzz/run.sh only: libFuzzer and the clang sanitizers
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
