var a, b: string; i, n: integer;
begin
  a := '';
  for i := 1 to 100000 do a := a + 'x';
  b := copy(a, 1, 99999) + 'y';
  n := 0;
  for i := 1 to 20000 do
    if a < b then n := n + 1;
  writeln(n)
end.
