{ A string item longer than 10000 characters is written as the empty
  string; with a width it is written whole. }
var s: string; i: integer;
begin
  s := '';
  for i := 1 to 10000 do s := s + 'x';
  write('[', s, ']');
  writeln;
  s := s + 'y';
  writeln('[', s, ']');
  s := '';
  for i := 1 to 1000 do s := s + '0123456789';
  s := s + '!';
  write(s:1);
  writeln
end.
