#!/usr/bin/env bash
# Installs the Debian packages needed to build and test tolvar, if any are
# missing. Add new build or test dependencies to PACKAGES below. Packages
# given as arguments are installed too (fuzz/run.sh asks for clang this way:
# the fuzz target is no part of the build or the tests).
set -euo pipefail

PACKAGES=(
  g++
  cmake
  make
  libgtest-dev
  libedit-dev  # line editing and history at the > prompt
  libncurses-dev libbsd-dev libmd-dev  # their static archives: linked into tolvar
  libutf8proc-dev  # letters and case folding of the UTF-8 text mode (static archive too)
  bash
  diffutils  # diff, cmp: golden tests
  perl       # byte-safe substitution in golden tests
  coreutils  # timeout, mktemp, realpath: golden tests
  findutils  # find: golden tests
  python3    # documentation tests (tests/docs/check_docs.py), manual pages, icon
  qt6-base-dev  # the desktop front end (Qt 6 Widgets, Qt 6 Test)
  libxkbcommon-dev  # looked for by Qt 6 Gui's CMake files
  bsdutils   # script: the shell test of terminal output and the prompt
  gzip       # the installed manual pages are compressed
  man-db groff-base  # man -l: the install test renders the manual pages
  desktop-file-utils # desktop-file-validate: the install test
  binutils   # readelf: the install and package tests
  dpkg-dev   # dpkg-shlibdeps: the Debian package's dependencies (cpack)
  fp-compiler fp-units-rtl  # Free Pascal: the reference in tests/shell/fpc_reference.sh
)
PACKAGES+=("$@")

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
