#!/usr/bin/env bash
# Runs one golden case and compares its results; the case format is
# described in README.md beside this file.
# Usage: run_case.sh <tolvar executable> <case file NAME.pas or NAME.con>
# Exit status 0 when the case passes; 1 with a report and diffs otherwise.
set -uo pipefail
export LC_ALL=C
unset PERL_UNICODE  # perl must see and write raw bytes

if [[ $# -ne 2 ]]; then
  echo "usage: run_case.sh <tolvar> <case.pas|case.con>" >&2
  exit 2
fi
tolvar=$(realpath -- "$1")
case_file=$(realpath -- "$2")
dir=$(dirname -- "$case_file")
base=${case_file%.*}
kind=${case_file##*.}
name=$(basename -- "$base")

# The text mode is pinned: cases in a suite folder named utf8 run in UTF-8
# mode, all others in Windows-1252 mode (see README.md).
if [[ $case_file == */golden/utf8/* ]]; then
  export TOLVAR_ENCODING=utf-8
else
  export TOLVAR_ENCODING=cp1252
fi

if [[ ! -x $tolvar ]]; then
  echo "interpreter not found or not executable: $tolvar"
  exit 1
fi
if [[ $kind != pas && $kind != con ]]; then
  echo "not a case file (want .pas or .con): $case_file"
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvar-golden.XXXXXX")
tmp=$work/tmp
mkdir "$tmp"
# A script may leave read-only files behind; make sure they go too.
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT

# substitute SRC DEST: copy SRC with @TMP@ and @DIR@ replaced, byte for byte
# (the whole file is read at once, so CRs and a missing last newline stay).
substitute() {
  TV_TMP=$tmp TV_DIR=$dir perl -0777 -pe \
    's/\@TMP\@/$ENV{TV_TMP}/g; s/\@DIR\@/$ENV{TV_DIR}/g' -- "$1" >"$2"
}

# 1. Prepare TMP, the extra arguments and the standard input.
if [[ -d $base.files ]]; then
  cp -a -- "$base.files/." "$tmp/"
fi

args=()
if [[ -f $base.args ]]; then
  substitute "$base.args" "$work/args"
  mapfile -t args <"$work/args"
  args=("${args[@]%$'\r'}")
fi

stdin=/dev/null
stdin_label=/dev/null
if [[ $kind == pas ]]; then
  # The script runs as a copy beside TMP, named "../NAME.pas" from there,
  # so that the messages that name it are the same wherever the case runs.
  # A script that names files by absolute path (as the front end writes
  # them) gets @TMP@ and @DIR@ replaced in the copy. `-i` shows the prompt
  # after the script, with its protocol lines.
  substitute "$case_file" "$work/$name.pas"
  cmd=("$tolvar" -i "../$name.pas" "$tmp" "${args[@]}")
  if [[ -f $base.in ]]; then
    substitute "$base.in" "$work/stdin"
    stdin=$work/stdin
    stdin_label=$name.in
  fi
else
  cmd=("$tolvar" "${args[@]}")
  substitute "$case_file" "$work/stdin"
  stdin=$work/stdin
  stdin_label=$name.con
fi

# 2. Run. The file size limit (128 MiB) stops a runaway loop from filling
# the disk before the timeout ends it.
(
  cd "$tmp" || exit 125
  ulimit -f 131072
  exec timeout -k 5 60 "${cmd[@]}"
) <"$stdin" >"$work/stdout" 2>"$work/stderr"
status=$?

# 3. Compare.
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# show_diff EXPECTED ACTUAL LABEL: print how two files differ (at most 300 lines).
show_diff() {
  diff -u --label "expected/$3" --label "actual/$3" -- "$1" "$2" >"$work/diff"
  if head -n 1 "$work/diff" | grep -q '^Binary files'; then
    cmp -- "$1" "$2"
    cmp -l -- "$1" "$2" 2>/dev/null | head -n 20 \
      | awk '{ printf "  byte %s: expected %s, actual %s (octal)\n", $1, $2, $3 }'
  else
    head -n 300 -- "$work/diff"
    local lines
    lines=$(wc -l <"$work/diff")
    if ((lines > 300)); then echo "... ($((lines - 300)) more lines)"; fi
    if diff -q --strip-trailing-cr -- "$1" "$2" >/dev/null; then
      echo "(the files differ only in CR characters at line ends)"
    fi
  fi
}

expected_status=0
if [[ -f $base.status ]]; then
  read -r expected_status _ <"$base.status" || true
fi
if ((status == 124 || status == 137)); then
  fail "timed out after 60 s (or killed), exit status $status"
elif ((status == 153)); then
  fail "killed for writing more than 128 MiB"
elif [[ $status != "$expected_status" ]]; then
  fail "exit status $status, expected $expected_status"
fi

if grep -qaE '^SUMMARY: [A-Za-z]*Sanitizer' "$work/stderr"; then
  fail "sanitizer report on standard error"
fi

if [[ ! -f $base.out ]]; then
  fail "$name.out is missing; the run wrote:"
  cat -v -- "$work/stdout"
else
  substitute "$base.out" "$work/expected"
  if ! cmp -s -- "$work/expected" "$work/stdout"; then
    fail "standard output differs from $name.out"
    show_diff "$work/expected" "$work/stdout" "$name.out"
  fi
fi

if [[ -d $base.expect ]]; then
  while IFS= read -r -d '' want; do
    rel=${want#"$base.expect/"}
    if [[ ! -f $tmp/$rel ]]; then
      fail "file $rel was not written"
    elif ! cmp -s -- "$want" "$tmp/$rel"; then
      fail "file $rel differs from $name.expect/$rel"
      show_diff "$want" "$tmp/$rel" "$rel"
    fi
  done < <(find "$base.expect" -type f -print0 | sort -z)
fi

# every entry left in TMP, folders with a trailing '/', in byte order
if [[ -f $base.tree ]]; then
  substitute "$base.tree" "$work/tree.expected"
  (cd "$tmp" && find . -mindepth 1 \( -type d -printf '%P/\n' -o -printf '%P\n' \)) \
    | sort >"$work/tree.actual"
  if ! cmp -s -- "$work/tree.expected" "$work/tree.actual"; then
    fail "the entries left in TMP differ from $name.tree"
    show_diff "$work/tree.expected" "$work/tree.actual" "$name.tree"
  fi
fi

if ((failed)); then
  echo "command: (cd TMP && $(printf '%q ' "${cmd[@]}")< $stdin_label)"
  echo "TMP: $tmp"
  if [[ -s $work/stderr ]]; then
    echo "--- standard error (last 40 lines) ---"
    tail -n 40 -- "$work/stderr"
  fi
  exit 1
fi
exit 0
