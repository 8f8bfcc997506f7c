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

# Ctrl-C at the prompt drops the typed line; during a program started there
# it ends that program and the prompt comes back; tolvar goes on.
python3 - "$tolvar" >ctrlc.out <<'PY'
import os, pty, select, signal, sys, time
pid, fd = pty.fork()
if pid == 0:
    os.environ["XDG_DATA_HOME"] = os.getcwd()
    os.execv(sys.argv[1], [sys.argv[1]])
seen = b""
def wait_for(text, seconds=20):
    global seen
    deadline = time.monotonic() + seconds
    while text not in seen and time.monotonic() < deadline:
        if select.select([fd], [], [], 0.2)[0]:
            try:
                seen += os.read(fd, 4096)
            except OSError:
                return
wait_for(b">")
os.write(fd, b"writeln('verworfen'")
time.sleep(0.3)
os.write(fd, b"\x03")
time.sleep(0.3)
os.write(fd, b"var i: integer; begin i := 0; while true do i := i + 1 end.\n\n")
time.sleep(1)
os.write(fd, b"\x03")
wait_for(b"Abgebrochen")
os.write(fd, b"writeln(6 * 7)\n\n")
wait_for(b"42\r\n")
os.write(fd, b"\n")
deadline = time.monotonic() + 20
status = None
while time.monotonic() < deadline:
    done, st = os.waitpid(pid, os.WNOHANG)
    if done:
        status = os.waitstatus_to_exitcode(st)
        break
    if select.select([fd], [], [], 0.2)[0]:
        try:
            seen += os.read(fd, 4096)
        except OSError:
            pass
if status is None:
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
sys.stdout.write(seen.decode("latin-1").replace("\r", "") + "\nstatus %s\n" % status)
PY
grep -q 'Abgebrochen (Strg-C)' ctrlc.out || fail "Ctrl-C: the running program was not ended with its message"
grep -q '^42$' ctrlc.out || fail "Ctrl-C: the prompt did not come back for the next program"
grep -q "^verworfen" ctrlc.out && fail "Ctrl-C: the dropped line ran"
grep -qx 'status 0' ctrlc.out || fail "Ctrl-C: tolvar did not go on and end normally: $(tail -n 3 ctrlc.out)"

finish
