#!/usr/bin/env bash
# The interpreter benchmarks side by side with lua5.4 and python3: each
# program runs RUNS times in turn (tolvar, lua5.4, python3, tolvar, ...);
# the table shows the median user seconds, the largest peak memory, and
# tolvar's time as a multiple of each peak's.
# Usage: bench/interp.sh [build dir] [runs] [benchmark ...]
#   (default: build, 5 runs, every benchmark in bench/interp/)
set -euo pipefail
cd "$(dirname "$0")/.."
tolvar="$(realpath "${1:-build}")/tolvar"
runs=${2:-5}
shift $(($# > 2 ? 2 : $#))
names=("$@")
if ((${#names[@]} == 0)); then
  for f in bench/interp/*.pas; do names+=("$(basename "$f" .pas)"); done
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# run LABEL COMMAND...: one timed run, appended to $tmp/LABEL as "user kb".
run() {
  local label=$1
  shift
  /usr/bin/time -f "%U %M" -o "$tmp/one" "$@" </dev/null >"$tmp/out" 2>&1 || {
    echo "failed: $*" >&2
    cat "$tmp/out" >&2
    exit 1
  }
  cat "$tmp/one" >>"$tmp/$label"
}

# median LABEL: "median-user max-kb"
median() {
  sort -n "$tmp/$1" | awk '{ u[NR] = $1; if ($2 > kb) kb = $2 }
    END { m = (NR % 2) ? u[(NR + 1) / 2] : (u[NR / 2] + u[NR / 2 + 1]) / 2; printf "%.3f %d", m, kb }'
}

printf '%-12s %9s %9s %9s %9s %9s %9s %8s %8s\n' benchmark tolvar KB lua5.4 KB python3 KB x-lua x-py
for b in "${names[@]}"; do
  for ((i = 0; i < runs; i++)); do
    run "$b.tv" "$tolvar" "bench/interp/$b.pas"
    run "$b.lua" lua5.4 "bench/interp/$b.lua"
    run "$b.py" python3 "bench/interp/$b.py"
  done
  read -r tu tk <<<"$(median "$b.tv")"
  read -r lu lk <<<"$(median "$b.lua")"
  read -r pu pk <<<"$(median "$b.py")"
  ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'; }
  printf '%-12s %9s %9s %9s %9s %9s %9s %8s %8s\n' "$b" "$tu" "$tk" "$lu" "$lk" "$pu" "$pk" \
    "$(ratio "$tu" "$lu")" "$(ratio "$tu" "$pu")"
done
