{ A file written with rewrite/write/writeln/close is read back with
  reset/readln/eof; written lines end with CR LF. }
var f: text; s: string; n, m: integer; x: real;
begin
  assign(f, paramstr(1) + '/aus.txt');
  rewrite(f);
  writeln(f, 'Zeile eins');
  write(f, 'zwei', ' ', 2);
  writeln(f);
  writeln(f, 42:5, 2.5:6:2);
  writeln(f);
  write(f, 'ohne Zeilenende');
  close(f);
  reset(f);
  while eof(f) = 0 do begin
    readln(f, s);
    writeln('[', s, ']')
  end;
  close(f);
  reset(f);
  readln(f, s, s);
  writeln('zweite Zeile: ', s);
  read(f, n, x);
  writeln('n = ', n, ', x = ', x);
  readln(f, s, s);
  writeln('[', s, '] eof = ', eof(f));
  readln(f, s);
  writeln('[', s, '] eof = ', eof(f));
  close(f)
end.
