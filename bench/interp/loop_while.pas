var i, s: integer;
begin
  s := 0;
  i := 1;
  while i <= 10000000 do
  begin
    s := s + i mod 7;
    i := i + 1
  end;
  writeln(s)
end.
