var a: array[0..999] of integer; i, s: integer;
begin
  for i := 0 to 999 do a[i] := i mod 100;
  s := 0;
  for i := 1 to 10000000 do s := s + a[i mod 1000];
  writeln(s)
end.
