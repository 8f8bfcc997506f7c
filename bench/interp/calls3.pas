var i, total: integer;
procedure add3(a, b, c: integer);
var t: integer;
begin
  t := a + b - c;
  total := (total + t) mod 1000003
end;
begin
  total := 0;
  for i := 1 to 5000000 do add3(i, 7, 3);
  writeln(total)
end.
