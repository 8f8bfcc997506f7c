{ A line of ten million bytes goes through a filter whole, in place. }
var d: string; f: text; i: integer; chunk: string;
procedure same(sin: string; var sout: string);
begin
  sout := sin
end;
procedure lengths(sin: string; var sout: string);
begin
  sout := inttostr(length(sin)) + ' ' + copy(sin, 9999999, 2)
end;
begin
  d := paramstr(1) + '/';
  chunk := dupestring('x', 9999);
  assign(f, d + 'long.txt');
  rewrite(f);
  for i := 1 to 1000 do write(f, chunk, 'y');
  writeln(f);
  writeln(f, 'kurz');
  close(f);
  filefilter(d + 'long.txt', '+', @lengths);
  filefilter(d + 'long.txt', '', @same)
end.
