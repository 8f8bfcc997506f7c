var i, n: integer;
procedure bump(var x: integer);
begin
  x := x + 1
end;
begin
  n := 0;
  for i := 1 to 5000000 do bump(n);
  writeln(n)
end.
