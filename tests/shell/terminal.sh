#!/usr/bin/env bash
# On a terminal (a pseudo-terminal made by script(1)) every write appears at
# once, and the prompt keeps a history of typed lines in the data folder.
source "$(dirname "$0")/lib.sh"

if ! command -v script >/dev/null; then
  echo "script(1) is missing (package bsdutils)"
  exit 1
fi

# The line appears while the process still runs (it never ends by itself):
# python's pty module gives it a terminal, reads for up to 20 s, then kills it.
cat >sofort.pas <<'PAS'
begin
  writeln('sofort sichtbar');
  while true do ;
end.
PAS
python3 - "$tolvar" >tty.out <<'PY'
import os, pty, select, signal, sys, time
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], [sys.argv[1], "sofort.pas"])
seen, deadline = b"", time.monotonic() + 20
while b"sofort sichtbar" not in seen and time.monotonic() < deadline:
    if select.select([fd], [], [], 0.5)[0]:
        try:
            seen += os.read(fd, 4096)
        except OSError:
            break
running = os.waitpid(pid, os.WNOHANG) == (0, 0)
os.kill(pid, signal.SIGKILL)
os.waitpid(pid, 0)
sys.stdout.write(seen.decode("latin-1") + ("\nstill running\n" if running else ""))
PY
grep -q 'sofort sichtbar' tty.out && grep -q 'still running' tty.out ||
  fail "terminal: the written line did not appear at once"

# Lines typed at the prompt go into $XDG_DATA_HOME/tolvar/history.
printf 'writeln(6 * 7)\n\n\n' |
  XDG_DATA_HOME=$work/daten timeout 20 script -qec "$(printf '%q' "$tolvar")" /dev/null >prompt.out
expect_status "prompt on a terminal" 0 $?
grep -q '^42' prompt.out || fail "terminal: the typed statement did not run"
# (libedit writes a blank as \040)
sed 's/\\040/ /g' "$work/daten/tolvar/history" 2>/dev/null | grep -qx 'writeln(6 \* 7)' ||
  fail "terminal: the typed line is not in the history file"

# A later session finds it again with the arrow key up.
printf '\033[A\n\n\n' |
  XDG_DATA_HOME=$work/daten timeout 20 script -qec "$(printf '%q' "$tolvar")" /dev/null >again.out
grep -q '^42' again.out || fail "terminal: arrow up did not bring back the line of the earlier session"

finish
