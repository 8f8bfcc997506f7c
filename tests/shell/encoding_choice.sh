#!/usr/bin/env bash
# How a run gets its text mode: --encoding, else TOLVAR_ENCODING, else the
# locale (LC_ALL, then LC_CTYPE, then LANG naming UTF-8); a wrong value ends
# with status 2 and a message; --help and --version name the active mode
# and where it came from.
source "$(dirname "$0")/lib.sh"

printf "begin writeln(length('Gr\xc3\xbc\xc3\x9fe')) end.\n" >length.pas

# length.pas prints 5 in UTF-8 and 7 in Windows-1252.
# mode LABEL WANT [VAR=VALUE ...] -- [OPTION ...]
mode() {
  local label=$1 want=$2 got
  shift 2
  local settings=()
  while [[ $1 != -- ]]; do
    settings+=("$1")
    shift
  done
  shift
  got=$(env -u TOLVAR_ENCODING -u LC_ALL -u LC_CTYPE -u LANG "${settings[@]}" "$tolvar" "$@" length.pas </dev/null 2>&1)
  [[ $got == "$want" ]] || fail "$label: printed '$got', expected '$want'"
}

mode "no locale" 7 --
mode "LANG UTF-8" 5 LANG=de_DE.UTF-8 --
mode "LANG utf8, lower case" 5 LANG=C.utf8 --
mode "LC_CTYPE before LANG" 7 LC_CTYPE=de_DE.ISO-8859-1 LANG=de_DE.UTF-8 --
mode "LC_ALL before LC_CTYPE" 5 LC_ALL=C.UTF-8 LC_CTYPE=C --
mode "TOLVAR_ENCODING before the locale" 7 TOLVAR_ENCODING=cp1252 LANG=de_DE.UTF-8 --
mode "TOLVAR_ENCODING utf-8" 5 TOLVAR_ENCODING=UTF-8 LANG=C --
mode "--encoding before TOLVAR_ENCODING" 5 TOLVAR_ENCODING=cp1252 -- --encoding=utf-8
mode "--encoding=windows-1252" 7 LANG=de_DE.UTF-8 -- --encoding=windows-1252

# Wrong values: a message naming the value, status 2, nothing run.
env TOLVAR_ENCODING=latin1 "$tolvar" length.pas </dev/null >out.txt 2>err.txt
expect_status "TOLVAR_ENCODING=latin1" 2 $?
grep -q "TOLVAR_ENCODING=latin1: unbekannte Kodierung" err.txt || fail "TOLVAR_ENCODING=latin1: no message"
[[ -s out.txt ]] && fail "TOLVAR_ENCODING=latin1: the script ran"
"$tolvar" --encoding=ascii length.pas </dev/null >out.txt 2>err.txt
expect_status "--encoding=ascii" 2 $?
grep -q -- "--encoding=ascii: unbekannte Kodierung" err.txt || fail "--encoding=ascii: no message"
"$tolvar" --encoding length.pas </dev/null >out.txt 2>err.txt
expect_status "--encoding without a value" 2 $?

# --help and --version name the mode and where it came from.
env -u TOLVAR_ENCODING LC_ALL=C.UTF-8 "$tolvar" --help >out.txt
grep -qx "Aktive Kodierung: utf-8 (Locale)" out.txt || fail "--help does not name the locale's mode"
grep -q -- "--encoding=KODIERUNG" out.txt || fail "--help does not show --encoding"
"$tolvar" --encoding=utf-8 --version >out.txt
grep -qx "Aktive Kodierung: utf-8 (--encoding)" out.txt || fail "--version does not name the option's mode"
env TOLVAR_ENCODING=cp1252 "$tolvar" --version >out.txt
grep -qx "Aktive Kodierung: cp1252 (TOLVAR_ENCODING)" out.txt || fail "--version does not name the variable's mode"

finish
