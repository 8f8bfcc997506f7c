var s: string; i: integer;
begin
  s := '';
  for i := 1 to 1000000 do s := s + 'abc';
  writeln(length(s))
end.
