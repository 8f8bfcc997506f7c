{ A pattern nested 100,000 levels deep is reported when it is matched. }
var p: tpat; i: integer;
begin
  p := pat(['a']);
  for i := 1 to 100000 do p := pat([p, 'b']);
  writeln('built');
  writeln(mat('a' + dupestring('b', 100000), p));
  writeln('not reached');
end.
