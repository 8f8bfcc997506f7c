#!/usr/bin/env bash
# Replacing a file never does more than writing it would, and leaves no
# temporary file behind on any way out: a target the user may not write is
# refused with the message `rewrite` gives (checked as an unprivileged
# user: nobody when the test runs as root), set-ID bits go when the owner
# changes, and a signal, a file-size limit or the pattern engine's fatal
# exit in the middle of a filter leave the target as it was.
source "$(dirname "$0")/lib.sh"

# The files of the work folder with their modes and owners, so that a
# change or a stray temporary file shows.
snapshot() { find . -path ./bereit -prune -o -type f -printf '%p %m %u\n' -exec md5sum {} + | sort; }

# --- permissions --------------------------------------------------------
# As root every file may be written; the check only means something for
# another user. setpriv runs tolvar as nobody then.
if ((EUID == 0)); then
  command -v setpriv >/dev/null || { fail "setpriv is needed to test as an unprivileged user"; finish; }
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 0777 "$work"
else
  as_user=()
fi

printf 'geheim\n' >ro.txt
chmod 0444 ro.txt
printf 'a\nb\n' >in.txt
chmod 0644 in.txt
cat >refuse.pas <<'PAS'
var f: text; sl: tstringlist;
procedure up(sin: string; var sout: string); begin sout := uppercase(sin) end;
begin
  assign(f, 'ro.txt'); rewrite(f)
end.
PAS
# One script per routine, as a fault ends the run.
declare -A calls=(
  [filefilter]="filefilter('in.txt', 'ro.txt', @up)"
  [textfilter]="textfilter('in.txt', 'ro.txt', @up)"
  [filetest]="filetest('in.txt', 'ro.txt', @up)"
  [substitutefile]="substitutefile('in.txt', 'ro.txt', ['a'], ['b'], true)"
  [savetofile]="sl.add('x'); sl.savetofile('ro.txt')"
)
"${as_user[@]}" "$tolvar" refuse.pas </dev/null >rewrite.out 2>&1
rewrite_message=$(grep -o "Datei 'ro.txt' .*" rewrite.out)
[[ $rewrite_message == *"Permission denied"* ]] || fail "rewrite was not refused: $(cat rewrite.out)"
before=$(snapshot)
for routine in "${!calls[@]}"; do
  sed "s|assign(f, 'ro.txt'); rewrite(f)|${calls[$routine]}|" refuse.pas >"$routine.pas"
  "${as_user[@]}" "$tolvar" "$routine.pas" </dev/null >"$routine.out" 2>&1
  expect_status "$routine on a read-only file" 1 $?
  grep -qF "$rewrite_message" "$routine.out" || fail "$routine: not refused as rewrite is: $(cat "$routine.out")"
  rm "$routine.pas" "$routine.out"
  [[ $(snapshot) == "$before" ]] || fail "$routine changed the folder: $(snapshot)"
done
rm ro.txt rewrite.out

# A file the user may write but does not own: the new file is the user's,
# so the set-user-ID and set-group-ID bits do not stay.
if ((EUID == 0)); then
  printf 'x\n' >setid.txt
  chmod 06666 setid.txt
  sed "s|assign(f, 'ro.txt'); rewrite(f)|filefilter('setid.txt', '+', @up)|" refuse.pas >setid.pas
  "${as_user[@]}" "$tolvar" setid.pas </dev/null >/dev/null 2>&1
  expect_status "filter of a set-ID file" 0 $?
  [[ $(cat setid.txt) == X ]] || fail "the set-ID file was not replaced"
  [[ $(stat -c '%a %U' setid.txt) == "666 nobody" ]] || fail "set-ID file after the filter: $(stat -c '%a %U' setid.txt)"
  rm setid.txt setid.pas
fi
rm refuse.pas

# --- ways out in the middle of a filter ---------------------------------
seq 1 100000 >big.txt
cp big.txt big.orig
cat >endless.pas <<'PAS'
var f: text;
procedure slow(sin: string; var sout: string);
begin
  sout := sin + sin;
  if sin = '50000' then begin
    assign(f, 'bereit'); rewrite(f); close(f);
    while true do ;
  end
end;
begin
  filefilter('big.txt', '+', @slow)
end.
PAS
for sig in TERM INT HUP; do
  rm -f bereit
  env --default-signal=INT,TERM,HUP "$tolvar" endless.pas </dev/null >/dev/null 2>&1 &
  pid=$!
  if wait_for bereit; then kill -s "$sig" "$pid"; else kill -s KILL "$pid"; fi
  wait "$pid"
  status=$?
  expect_status "SIG$sig during a filter" $((128 + $(kill -l "$sig"))) "$status"
  cmp -s big.txt big.orig || fail "SIG$sig: the target changed"
  [[ -z $(find . -name '.tolvar-*') ]] || fail "SIG$sig: a temporary file stays: $(find . -name '.tolvar-*')"
done
rm -f bereit endless.pas

# A file-size limit below what the filter writes: a write fault, reported,
# with nothing replaced.
cat >double.pas <<'PAS'
procedure twice(sin: string; var sout: string); begin sout := sin + sin end;
begin
  filefilter('big.txt', '+', @twice)
end.
PAS
(ulimit -f 512 && "$tolvar" double.pas </dev/null >double.out 2>&1)
expect_status "a filter beyond the file-size limit" 1 $?
grep -q "Datei 'big.txt' konnte nicht geschrieben werden: File too large" double.out ||
  fail "file-size limit: $(cat double.out)"
cmp -s big.txt big.orig || fail "file-size limit: the target changed"
[[ -z $(find . -name '.tolvar-*') ]] || fail "file-size limit: a temporary file stays"
rm double.pas double.out

# The engine's fatal exit from inside a filter's routine.
cat >fatal.pas <<'PAS'
procedure broken(sin: string; var sout: string);
var n: integer;
begin
  sout := sin;
  if sin = '3' then n := mat('x(a)', balquote([1, '('], [')', ')'], [], [], '/'))
end;
begin
  filefilter('big.txt', '+', @broken)
end.
PAS
"$tolvar" fatal.pas </dev/null >fatal.out 2>&1
expect_status "the engine's fatal exit" 1 $?
grep -q "Systemfehler mat0" fatal.out || fail "fatal exit: $(cat fatal.out)"
cmp -s big.txt big.orig || fail "fatal exit: the target changed"
[[ -z $(find . -name '.tolvar-*') ]] || fail "fatal exit: a temporary file stays"

finish
