#!/usr/bin/env bash
# Checks that source folders include each other in one direction only:
#   runtime <- stdlib <- pattern <- interp, and frontend uses none of them.
# The include root is the project root, so a wrong #include would compile;
# this check is what rejects it.
# Usage: check_layering.sh <project root>
set -uo pipefail
root=${1:?usage: check_layering.sh <project root>}

# folder: the folders it must not include from
declare -A forbidden=(
  [runtime]="stdlib pattern interp frontend"
  [stdlib]="pattern interp frontend"
  [pattern]="interp frontend"
  [interp]="frontend"
  [frontend]="runtime stdlib pattern interp"
)

status=0
for folder in "${!forbidden[@]}"; do
  [[ -d $root/$folder ]] || continue
  alternatives=$(tr ' ' '|' <<<"${forbidden[$folder]}")
  if hits=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' \
              --include='*.def' --include='*.inc' \
              "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($alternatives)/" \
              "$root/$folder"); then
    echo "$folder/ must not include from: ${forbidden[$folder]}"
    echo "$hits"
    status=1
  fi
done
exit $status
