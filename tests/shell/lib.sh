# Shared helpers of the shell-level tests; sourced by each test, which is
# run as `bash TEST.sh <tolvar executable>`.
set -uo pipefail
export LC_ALL=C
export TOLVAR_ENCODING=cp1252  # the tests here are of the Windows-1252 mode

tolvar=$(realpath -- "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvar-shell.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0

fail() {
  echo "FAIL: $*"
  failed=1
}

# expect_status LABEL WANT GOT
expect_status() {
  [[ $3 == "$2" ]] || fail "$1: exit status $3, expected $2"
}

# wait_for FILE: waits up to 30 s for FILE to appear.
wait_for() {
  local i
  for ((i = 0; i < 300; i++)); do
    [[ -e $1 ]] && return 0
    sleep 0.1
  done
  fail "$1 did not appear"
  return 1
}

finish() {
  if ((failed)); then
    echo "work folder: $work"
    trap - EXIT
    exit 1
  fi
  exit 0
}
