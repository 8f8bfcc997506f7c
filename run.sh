#!/usr/bin/env bash
# Installs what is missing, builds tolvar into build/ and runs the example.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build
cmake --build build -j2
build/tolvar examples/hello.pas </dev/null
