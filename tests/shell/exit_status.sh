#!/usr/bin/env bash
# Exit statuses and messages of the process as a whole: a console that
# cannot be written, a script that cannot be opened.
source "$(dirname "$0")/lib.sh"

printf "begin writeln('hallo') end.\n" >gut.pas

# Standard output on a full disk: the loss is reported on standard error
# and the status says so.
"$tolvar" gut.pas </dev/null >/dev/full 2>err.txt
expect_status "output to /dev/full" 1 $?
grep -qx 'tolvar: Standardausgabe konnte nicht geschrieben werden: No space left on device' err.txt ||
  fail "output to /dev/full: no message naming the output and the reason"

"$tolvar" --help >/dev/full 2>err.txt
expect_status "--help to /dev/full" 1 $?
grep -q 'Standardausgabe konnte nicht geschrieben werden' err.txt || fail "--help to /dev/full: no message"

# The same script with a working output.
"$tolvar" gut.pas </dev/null >out.txt 2>err.txt
expect_status "working output" 0 $?

# A script that cannot be opened: named as given, with the reason.
"$tolvar" fehlt.pas </dev/null >out.txt 2>err.txt
expect_status "missing script" 2 $?
grep -qx "tolvar: Datei 'fehlt.pas' kann nicht geoeffnet werden: No such file or directory" err.txt ||
  fail "missing script: no message naming the file as given and the reason"

finish
