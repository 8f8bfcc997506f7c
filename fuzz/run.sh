#!/usr/bin/env bash
# Builds the libFuzzer target with clang (in build-fuzz/) and runs it for a
# given number of seconds on a seed corpus made from the golden scripts.
# Usage: fuzz/run.sh [seconds] [jobs] [encoding]
#        (default: 600 seconds, 1 job, the text mode cp1252; utf-8 fuzzes
#        the UTF-8 mode)
# Findings (crashing inputs) are written to fuzz/findings/; the grown
# corpus stays in build-fuzz/corpus/ for the next run. The fuzzer runs in a
# scratch folder, so files that mutated scripts write land there.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
jobs=${2:-1}
export TOLVAR_ENCODING=${3:-cp1252}

scripts/install-deps.sh clang libclang-rt-dev
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DTV_FUZZ=ON -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j2 --target fuzz_script

corpus=build-fuzz/corpus
mkdir -p "$corpus" fuzz/findings
# One seed per golden script, named after its suite and case.
find tests/golden -name '*.pas' -not -path '*.files/*' -not -path '*.expect/*' | while read -r f; do
  cp "$f" "$corpus/$(echo "${f#tests/golden/}" | tr / _)"
done
# Integer programs whose routines and loops run in the compiled form.
python3 tests/compiled/random_programs.py --write "$corpus" 40

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fuzzer=$(realpath build-fuzz/fuzz/fuzz_script)
corpus=$(realpath "$corpus")
findings=$(realpath fuzz/findings)
dict=$(realpath fuzz/builtins.dict)
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$scratch"
# Fork mode goes on after an out-of-memory or slow input (a script may ask
# for gigabytes) and after a crash, so that one known fault does not end
# the run; crashes and sanitizer reports are kept as findings.
"$fuzzer" "$corpus" -dict="$dict" -max_total_time="$seconds" -fork="$jobs" -ignore_ooms=1 -ignore_timeouts=1 -ignore_crashes=1 \
  -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10 -max_len=4096 \
  -artifact_prefix="$findings/" -print_final_stats=1
