#!/usr/bin/env bash
# Installs what is missing, builds the programs (tolvar, and the window
# vorlixide when Qt is there) and their manual pages into build/, and runs
# the example. The tests are built by ./test.sh.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build
cmake --build build -j"$(nproc)" --target programs
build/tolvar examples/hello.pas </dev/null
