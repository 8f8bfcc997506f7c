#!/usr/bin/env bash
# The replace workload: every "the" in 50 MB of text becomes "THEE", line by
# line, written to a file, by the script the front end writes for mode 0
# with "Wiederholen" (filefilter with a routine calling replace), side by
# side with sed and mawk doing the same. Runs A B A B: tolvar, sed, mawk,
# three rounds; prints seconds (wall and user) and peak memory of each run,
# checks every output, and ends with the median ratios to sed and the peak
# memory of tolvar against a 5 MB input (it must not grow with the file).
# Usage: bench/replace.sh [build dir] [data dir]
set -euo pipefail
cd "$(dirname "$0")/.."
tolvar=$(realpath "${1:-build}/tolvar")
data=${2:-/tmp/benchdata}
mkdir -p "$data"
data=$(realpath "$data")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ ! -f $data/text50.txt ]]; then
  python3 bench/gen_inputs.py "$data" >/dev/null
fi
want=ac16c20875f67b9822c635d4a307dc42  # md5 of the output without CRs
head -c 5000000 "$data/text50.txt" >"$work/text5.txt"

# script SOURCE TARGET: the mode-0 script, in the front end's exact text.
script() {
  printf '%s\r\n' \
    'program code;' \
    'uses sysutils,mystring,myvorlix;' \
    'var s1,s2,s3,s4,s5,s6,s7,s8,s9:string;' \
    'procedure doit(sin:string;var sout:string);' \
    'begin' \
    "sout:=replace(sin,['the'],['THEE'],true,false);" \
    'end;' \
    'begin' \
    "writeln('$1 nach $2');" \
    "filefilter('$1','$2',@doit);" \
    'end.'
}
script "$data/text50.txt" "$work/tolvar.txt" >"$work/code.pas"
script "$work/text5.txt" "$work/small.txt" >"$work/small.pas"

# measure LABEL OUTPUT COMMAND...: one run; appends "label wall user kb" to results
measure() {
  local label=$1 output=$2
  shift 2
  /usr/bin/time -f '%e %U %M' -o "$work/time" "$@" </dev/null >"$work/stdout" 2>"$work/stderr" || {
    echo "$label failed:"
    tail -n 5 "$work/stdout" "$work/stderr"
    exit 1
  }
  local sum
  sum=$(tr -d '\r' <"$output" | md5sum | cut -d' ' -f1)
  if [[ $output != "$work/small.txt" && $sum != "$want" ]]; then
    echo "$label: wrong output (md5 without CRs $sum, want $want)"
    exit 1
  fi
  read -r wall user kb <"$work/time"
  printf '%-8s %7s s wall %7s s user %9s KB\n' "$label" "$wall" "$user" "$kb"
  echo "$label $wall $user $kb" >>"$work/results"
}

for round in 1 2 3; do
  measure tolvar "$work/tolvar.txt" "$tolvar" "$work/code.pas"
  measure sed "$work/sed.txt" sh -c 'exec sed "s/the/THEE/g" "$1" >"$2"' sh "$data/text50.txt" "$work/sed.txt"
  measure mawk "$work/mawk.txt" sh -c 'exec mawk "{ gsub(/the/, \"THEE\") } 1" "$1" >"$2"' sh \
    "$data/text50.txt" "$work/mawk.txt"
done
measure tolvar5 "$work/small.txt" "$tolvar" "$work/small.pas"

# Medians of the three rounds, and the ratios.
median() { grep "^$1 " "$work/results" | awk -v f="$2" '{ print $f }' | sort -n | sed -n 2p; }
t=$(median tolvar 2) s=$(median sed 2) m=$(median mawk 2)
echo "median wall: tolvar $t s, sed $s s, mawk $m s"
awk -v t="$t" -v s="$s" -v m="$m" 'BEGIN { printf "tolvar/sed %.2f, mawk/sed %.2f\n", t / s, m / s }'
echo "peak memory tolvar: $(median tolvar 4) KB on 50 MB, $(grep '^tolvar5 ' "$work/results" | cut -d' ' -f4) KB on 5 MB"
