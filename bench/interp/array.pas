var a: array[1..1000000] of integer; i, s: integer;
begin
  for i := 1 to 1000000 do a[i] := i mod 1000;
  s := 0;
  for i := 1 to 1000000 do s := s + a[i];
  writeln(s)
end.
