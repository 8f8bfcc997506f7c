#!/usr/bin/env bash
# Runs every benchmark once with /usr/bin/time and prints user seconds and
# peak memory of tolvar beside its python3 and lua5.4 counterparts.
# Usage: bench/run.sh [build dir]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
tolvar="${1:-build}/tolvar"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

measure() {  # label, command...
  local label=$1
  shift
  /usr/bin/time -f "%U %M" -o "$data/time" "$@" </dev/null >/dev/null 2>&1 || true
  read -r user kb <"$data/time"
  printf '%-28s %8s s %9s KB\n' "$label" "$user" "$kb"
}

for b in while_loop fib; do
  measure "$b tolvar" "$tolvar" "bench/$b.pas"
  measure "$b python3" python3 "bench/$b.py"
  command -v lua5.4 >/dev/null && measure "$b lua5.4" lua5.4 "bench/$b.lua"
done
measure "append_write tolvar" "$tolvar" bench/append_write.pas "$data"
measure "append_write python3" python3 bench/append_write.py "$data"
measure "temporaries tolvar" "$tolvar" bench/temporaries.pas
measure "deep_recursion tolvar" "$tolvar" bench/deep_recursion.pas
python3 bench/make_text.py "$data" >/dev/null
measure "tokenize tolvar" "$tolvar" bench/tokenize.pas "$data"
measure "tokenize python3" python3 bench/tokenize.py "$data"
measure "console_lines tolvar" "$tolvar" bench/console_lines.pas
python3 bench/make_big_sources.py "$data"
for s in vars procs nested long_line begins; do
  measure "compile $s tolvar" "$tolvar" "$data/$s.pas"
done
