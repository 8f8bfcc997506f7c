{ A string that doubles without end ends with the memory bound's message;
  the interpreter then takes the next command. }
var s: string; i: integer;
begin
  s := 'x';
  for i := 1 to 40 do s := s + s;
  writeln('nie erreicht')
end.
