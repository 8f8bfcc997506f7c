#!/usr/bin/env bash
# tolvar --dry-run: the routines that replace, rename or copy files change
# nothing on disk (no temporary file either) and report each action in the
# form the window reads; the real run afterwards does what was reported.
source "$(dirname "$0")/lib.sh"

# The scripts stay in the work folder; they run in run/.
setup() {
  cd "$work" && rm -rf run && mkdir run && cd run || exit 1
  mkdir kopie
  printf 'alt\n' >kopie/C.TXT
  printf 'eins\nzwei\ndrei\n' >a.txt
  printf 'erste\r\nzweite\r\n' >b.txt
  printf 'a\nb\nc' >c.txt
  printf 'x' >d.dat
  printf 'y' >e.dat
  printf 'z' >f.dat
  seq 1 700 >lang.txt
}
# The files with their contents, to show that nothing changed.
snapshot() { find . -type f -print0 | sort -z | xargs -0 md5sum; find . | sort; }
# The script's own output: the prompt's protocol lines left out.
report() { grep -v -e '^Compile$' -e '^Execute$' -e '^$' -e '^>ende ' "$1"; }

cat >steps.pas <<'PAS'
var sl: tstringlist; f: text;
procedure up(sin: string; var sout: string);
begin
  if sin = 'zwei' then sout := uppercase(sin) else sout := sin
end;
procedure addline(sin: string; var sout: string); begin sout := sin + 'dritte'#13#10 end;
procedure dropb(sin: string; var sout: string); begin if sin = 'b' then sout := '' else sout := sin end;
procedure negate(sin: string; var sout: string); begin sout := '-' + sin end;
procedure upname(sin: string; var sout: string);
begin
  if (sin = 'a.txt') or (sin = 'b.txt') or (sin = 'c.txt') then sout := uppercase(sin) else sout := ''
end;
procedure next(sin: string; var sout: string);
begin
  if sin = 'd.dat' then sout := 'e.dat'
  else if sin = 'e.dat' then sout := 'g.dat'
  else if sin = 'f.dat' then sout := 'e.dat'
  else if sin = 'lang.txt' then sout := 'x/y'
  else sout := ''
end;
begin
  filefilter('a.txt', '+', @up);
  textfilter('b.txt', 'neu.txt', @addline);
  filetest('c.txt', '+', @dropb);
  substitutefile('b.txt', '+', ['nichts'], ['x'], true);
  filefilter('lang.txt', '+', @negate);
  sl.add('eins'); sl.add('zwei');
  sl.savetofile('liste.txt');
  filecopy('', 'kopie', @upname);
  filecopy('', '', @next);
  assign(f, 'protokoll.txt'); rewrite(f); writeln(f, 'fertig'); close(f);
  writeln('fertig')
end.
PAS

{
  cat <<'OUT'
Probelauf: a.txt wird geaendert
- 2: zwei
+ 2: ZWEI
Probelauf: neu.txt wird neu angelegt
+ 1: erste
+ 2: zweite
+ 3: dritte
Probelauf: c.txt wird geaendert
- 2: b
Probelauf: b.txt bleibt unveraendert
Probelauf: lang.txt wird geaendert
OUT
  # 700 changed lines make 1400 lines of difference: 500 are shown
  for i in $(seq 1 250); do printf -- '- %d: %d\n+ %d: -%d\n' "$i" "$i" "$i" "$i"; done
  cat <<'OUT'
Probelauf: 900 weitere Zeilen
Probelauf: liste.txt wird neu angelegt
+ 1: eins
+ 2: zwei
Probelauf: a.txt wird kopiert nach kopie/A.TXT
Probelauf: b.txt wird kopiert nach kopie/B.TXT
Probelauf: c.txt bleibt: C.TXT existiert schon
2 kopiert, 1 uebersprungen
Probelauf: d.dat bleibt: e.dat existiert schon
Probelauf: e.dat wird umbenannt in g.dat
Probelauf: f.dat wird umbenannt in e.dat
Probelauf: lang.txt bleibt: kein gueltiger Dateiname
2 umbenannt, 2 uebersprungen
Probelauf: protokoll.txt wird neu angelegt
+ 1: fertig
fertig
OUT
} >expected.report

setup
before=$(snapshot)
"$tolvar" --dry-run ../steps.pas </dev/null >../dry.out 2>&1
expect_status "dry run" 0 $?
[[ $(snapshot) == "$before" ]] || fail "the dry run changed the folder"
report ../dry.out | diff ../expected.report - >../dry.diff || fail "dry-run report differs: $(cat ../dry.diff)"

# The real run does what the report said.
"$tolvar" ../steps.pas </dev/null >../real.out 2>&1
expect_status "real run" 0 $?
check() { [[ $(cat "$1") == "$2" ]] || fail "after the real run $1 is not as expected: $(head -c 200 "$1")"; }
check a.txt $'eins\nZWEI\ndrei'
check neu.txt $'erste\r\nzweite\r\ndritte\r'
check c.txt $'a\nc'
cmp -s b.txt <(printf 'erste\r\nzweite\r\n') || fail "b.txt changed"
check lang.txt "$(seq -f '-%g' 1 700)"
check liste.txt $'eins\nzwei'
check kopie/C.TXT alt
[[ -f kopie/A.TXT && -f kopie/B.TXT ]] || fail "the copies are missing"
check g.dat y
check e.dat z
check d.dat x
[[ ! -e f.dat ]] || fail "f.dat was not renamed"
[[ $(tr -d '\r' <protokoll.txt) == fertig ]] || fail "protokoll.txt was not written"
[[ -z $(find . -name '.tolvar-*') ]] || fail "a temporary file stays"

# In a dry run a target that may not be written is refused as in the real
# run (a folder here, as root may write any file).
setup
mkdir ziel
cat >../folder.pas <<'PAS'
procedure same(sin: string; var sout: string); begin sout := sin end;
begin
  filefilter('a.txt', 'ziel', @same)
end.
PAS
before=$(snapshot)
"$tolvar" --dry-run ../folder.pas </dev/null >../folder.out 2>&1
expect_status "dry run onto a folder" 1 $?
grep -q "Datei 'ziel' kann nicht angelegt werden: Is a directory" ../folder.out || fail "folder target: $(cat ../folder.out)"
[[ $(snapshot) == "$before" ]] || fail "the refused dry run changed the folder"

finish
