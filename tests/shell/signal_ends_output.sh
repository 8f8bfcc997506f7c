#!/usr/bin/env bash
# Output to a pipe or a file is buffered, but nothing is lost when the
# process is ended by SIGINT, SIGTERM or SIGHUP (exit status 128 + signal),
# and everything from the compilation is out before the program runs.
# A plain script run writes only what the script writes.
source "$(dirname "$0")/lib.sh"

cat >buffered.pas <<'PAS'
var i: integer; f, d: text;
begin
  assign(d, 'daten.txt'); rewrite(d);
  for i := 1 to 100000 do begin writeln('Zeile ', i); writeln(d, i) end;
  assign(f, 'bereit'); rewrite(f); close(f);
  while true do ;
end.
PAS
seq 1 100000 | sed 's/^/Zeile /' >buffered.expected
seq 1 100000 >daten.expected

# The run is read through a pipe; the signal comes while the program loops
# with its last lines still in the buffer (file daten.txt is never closed).
for sig in INT TERM HUP; do
  rm -f bereit daten.txt
  mkfifo pipe
  cat pipe >buffered.out &
  reader=$!
  env --default-signal=INT,TERM,HUP "$tolvar" buffered.pas </dev/null >pipe &
  pid=$!
  if wait_for bereit; then
    kill -s "$sig" "$pid"
  else
    kill -s KILL "$pid"
  fi
  wait "$pid"
  status=$?
  wait "$reader"
  rm -f pipe
  expect_status "SIG$sig" $((128 + $(kill -l "$sig"))) "$status"
  cmp -s buffered.expected buffered.out || fail "SIG$sig: the output through the pipe is not complete"
  cmp -s daten.expected daten.txt || fail "SIG$sig: the file that was never closed is not complete"
done

# Ended while it writes: the lines that came out are complete and in order;
# only the very last one may be cut short.
cat >endless.pas <<'PAS'
var i: integer;
begin
  i := 0;
  while true do begin i := i + 1; writeln('Zeile ', i) end
end.
PAS
mkfifo pipe
cat pipe >endless.out &
reader=$!
env --default-signal=TERM "$tolvar" endless.pas </dev/null >pipe &
pid=$!
for ((i = 0; i < 300; i++)); do  # until some blocks have come through
  (($(stat -c %s endless.out) > 200000)) && break
  sleep 0.1
done
kill -s TERM "$pid"
wait "$pid" 2>/dev/null
status=$?
wait "$reader"
rm -f pipe
expect_status "endless writer" 143 "$status"
awk 'BEGIN { ok = 1 }
     {
       n++
       if (cut) ok = 0  # a line after the cut one
       if ($0 != "Zeile " n) { cut = 1; if (index("Zeile " n, $0) != 1) ok = 0 }
     }
     END { exit !(ok && n > 1) }' endless.out ||
  fail "the output of the endless writer is not the lines 1, 2, ... in order"

# SIGKILL cannot be caught: what the compilation wrote must already be out
# when the program starts running (the protocol lines of -i).
cat >compile_first.pas <<'PAS'
var f: text;
begin
  assign(f, 'bereit'); rewrite(f); close(f);
  while true do ;
end.
PAS
rm -f bereit
"$tolvar" -i compile_first.pas </dev/null >compile_first.out &
pid=$!
wait_for bereit
kill -s KILL "$pid"
wait "$pid" 2>/dev/null
head -n 1 compile_first.out | grep -qx Compile || fail "SIGKILL: Compile is missing"
grep -qx Execute compile_first.out || fail "SIGKILL: Execute is missing"

finish
