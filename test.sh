#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal
# build in build/ and a sanitizer build (ASan + UBSan) in build-asan/.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh

cmake -S . -B build
cmake --build build -j2
ctest --test-dir build --output-on-failure --no-label-summary -j2

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-asan -DTV_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-asan -j2
ctest --test-dir build-asan --output-on-failure --no-label-summary -j2
