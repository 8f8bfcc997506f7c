{ read and readln into something that is no variable: a bracket list is
  reported, a literal is read into a copy that is lost (the program's own
  literal never changes). Found by fuzzing. }
var i: integer;
begin
  read([1 + 2, 'x']);
  for i := 1 to 2 do begin readln('abc'); write('abc ') end;
  writeln('weiter')
end.
