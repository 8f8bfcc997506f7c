{ bal: per line of parens10.txt, every balanced group found by matchall
  with bal('/(/)'), counted with its length (see bench/README.md).
  Usage: tolvar bal.pas <path of parens10.txt> }
var f: text; line: string; texts: arrayofstring; p: tpat;
    i, k, n, chars: integer;
begin
  p := bal('/(/)');
  n := 0; chars := 0;
  assign(f, paramstr(1));
  reset(f);
  while not eof(f) do
  begin
    readln(f, line);
    k := matchall(line, p, texts);
    n := n + k;
    for i := 0 to k - 1 do chars := chars + length(texts[i])
  end;
  close(f);
  writeln('groups=', n, ' chars=', chars)
end.
