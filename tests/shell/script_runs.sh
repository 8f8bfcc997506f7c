#!/usr/bin/env bash
# `tolvar SCRIPT` as a command in a pipe: a program with compile messages
# never runs, standard input belongs to the script, standard output holds
# only what the script writes, messages name FILE:LINE[:COLUMN] on
# standard error, and the exit status is the script's.
source "$(dirname "$0")/lib.sh"

# run LABEL WANT_STATUS [ARGS...]: runs tolvar with stdin from in.txt (if
# present), stdout to out.txt and stderr to err.txt.
run() {
  local label=$1 want=$2
  shift 2
  local input=/dev/null
  [[ -f in.txt ]] && input=in.txt
  "$tolvar" "$@" <"$input" >out.txt 2>err.txt
  expect_status "$label" "$want" $?
}
# expect_out LABEL TEXT: out.txt is exactly TEXT (printf form).
expect_out() {
  printf -- "$2" >want.txt
  cmp -s want.txt out.txt || fail "$1: standard output is '$(cat -v out.txt)'"
}
expect_err_line() {
  grep -qxF -- "$2" err.txt || fail "$1: no line '$2' on standard error, got: $(cat err.txt)"
}

# A mistyped assignment in an in-place filter: reported, nothing runs, the
# file keeps its bytes.
printf 'alpha\nbeta\n' >v.txt
cp v.txt v.orig
cat >filter.pas <<'PAS'
procedure doit(sin: string; var sout: string); begin sout = uppercase(sin) end;
begin filefilter('v.txt', '+', @doit) end.
PAS
run "mistyped :=" 1 filter.pas
cmp -s v.orig v.txt || fail "mistyped :=: the file was changed"
expect_err_line "mistyped :=" "filter.pas:1:54: Fehler: Ausdruck ist keine Anweisung (Zuweisung mit := schreiben)"
expect_out "mistyped :=" ""

# Compile messages that used to pass silently; none of these programs runs.
printf 'begin\n writeln(1)\n writeln(2)\nend.\n' >nosemicolon.pas
run "missing ;" 1 nosemicolon.pas
expect_err_line "missing ;" "nosemicolon.pas:3:2: Fehler: Semikolon erwartet"
expect_out "missing ;" ""
printf "var s: string;\ns := 'a';\nwriteln(s)\n" >varsection.pas
run "statement after var" 1 varsection.pas
expect_err_line "statement after var" \
  "varsection.pas:2:3: Fehler: : erwartet (Anweisungen nach Deklarationen stehen nach begin)"
printf 'var x: integer;\nbegin\n  x + 1\nend.\n' >exprstat.pas
run "expression statement" 1 exprstat.pas
expect_err_line "expression statement" \
  "exprstat.pas:3:3: Fehler: Ausdruck ist keine Anweisung (Zuweisung mit := schreiben)"

# An unterminated string: one message, not the cascade that follows from it.
printf "begin\n  writeln('abc);\n  writeln(2);\nend.\n" >string.pas
run "unterminated string" 1 string.pas
[[ $(grep -c 'Fehler' err.txt) == 1 ]] || fail "unterminated string: more than one message: $(cat err.txt)"

# Standard input is the script's own: what it does not read is never run.
printf "var s: string; begin readln(s); writeln('gelesen: ', s) end.\n" >reads.pas
printf 'writeln(99)\n' >other.pas
printf 'erste Zeile\n!other.pas\nwriteln(7)\n' >in.txt
run "stdin" 0 reads.pas
expect_out "stdin" "gelesen: erste Zeile\n"
rm in.txt

# Run-time faults name the line of the statement that was running.
printf "begin\n  writeln('vorher');\n  writeln(1 div 0)\nend.\n" >fault.pas
run "run-time fault" 1 fault.pas
expect_out "run-time fault" "vorher\n"
expect_err_line "run-time fault" "fault.pas:3: Ausfuehrung Fehler: Division durch Null"
printf "var a: array[1..3] of integer;\nbegin\n  a[1] := 1;\n  writeln(a[5])\nend.\n" >index.pas
run "index fault" 1 index.pas
expect_err_line "index fault" "index.pas:4: Ausfuehrung Fehler: Index 5 ausserhalb der Grenzen 1..3"
printf "var a: array[1..3] of integer;\nbegin\n  a[0] := 5\nend.\n" >index0.pas
run "index 0" 1 index0.pas
[[ $(cat err.txt) == "index0.pas:3: Ausfuehrung Fehler: Index 0 ausserhalb der Grenzen 1..3" ]] ||
  fail "index 0: got $(cat err.txt)"
printf "var s: string; i: integer;\nbegin\n  s := 'x';\n  i := s\nend.\n" >cast.pas
run "type fault" 1 cast.pas
expect_err_line "type fault" "cast.pas:4: Ausfuehrung Fehler: Ungueltige Typumwandlung: string statt integer"
# A fault inside a routine names the routine's line, and a fault after
# the call the caller's.
printf "procedure p; begin writeln('in p') end;\nbegin\n  p;\n  writeln(1 div 0)\nend.\n" >after.pas
run "fault after a call" 1 after.pas
expect_err_line "fault after a call" "after.pas:4: Ausfuehrung Fehler: Division durch Null"

# #! line and byte-order mark; -e; halt; arguments.
printf '#!%s\nwriteln(paramcount, paramstr(1))\n' "$tolvar" >exe.pas
chmod +x exe.pas
./exe.pas hallo >out.txt 2>err.txt
expect_status "#! script" 0 $?
expect_out "#! script" "1hallo\n"
printf "\xEF\xBB\xBFwriteln('bom')\n" >bom.pas
run "byte-order mark" 0 bom.pas
expect_out "byte-order mark" "bom\n"
run "-e" 0 -e "writeln(paramstr(0), ' ', paramcount, ' ', paramstr(1))" eins
expect_out "-e" "-e 1 eins\n"
run "halt(3)" 3 -e "begin writeln('a'); halt(3); writeln('b') end."
expect_out "halt(3)" "a\n"
run "halt" 0 -e "begin halt; writeln('b') end."
expect_out "halt" ""

# A line of 20,000 characters is written whole.
run "long line" 0 -e "var s: string; i: integer; begin s := ''; for i := 1 to 20000 do s := s + 'x'; writeln(s) end."
[[ $(wc -c <out.txt) == 20001 ]] || fail "long line: $(wc -c <out.txt) bytes written"

# --check compiles only; -i shows the prompt after the script.
printf "var f: text; begin assign(f, 'made.txt'); rewrite(f); close(f) end.\n" >makes.pas
run "--check clean" 0 --check makes.pas
[[ -e made.txt ]] && fail "--check ran the program"
expect_out "--check clean" ""
run "--check errors" 1 --check nosemicolon.pas
expect_err_line "--check errors" "nosemicolon.pas:3:2: Fehler: Semikolon erwartet"
run "--check missing" 2 --check fehlt.pas
printf 'writeln(5)\n' >in.txt
run "-i" 0 -i makes.pas
expect_out "-i" "Compile\nExecute\n\n>>5\n\n>ende \n"
[[ -e made.txt ]] || fail "-i: the script did not run"
rm in.txt
run "unknown option" 2 -x makes.pas

# At the prompt: a script may run twice (its declarations are made anew),
# an expression statement shows its value, and a program with an error
# does not run.
printf "procedure hi; begin writeln('hi') end;\nbegin hi end.\n" >hi.pas
printf '!hi.pas\n!hi.pas\n3 + 4\n\nwriteln(1) writeln(2)\n\n' >in.txt
run "prompt" 1
grep -c '^hi$' out.txt | grep -qx 2 || fail "prompt: the script did not run twice: $(cat out.txt)"
grep -q '^>*7$' out.txt || fail "prompt: the expression's value is missing"
grep -q '^1$' out.txt && fail "prompt: a program with an error ran"
grep -qF 'Eingabe:1:12: Fehler: Semikolon erwartet' out.txt || fail "prompt: no message naming the prompt's line"
rm in.txt

finish
