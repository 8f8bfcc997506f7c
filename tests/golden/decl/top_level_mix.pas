writeln('erst eine Anweisung');
var x: integer;
begin
  x := 2;
  writeln('x = ', x)
end;
procedure p;
begin
  writeln('p: x = ', x)
end;
x := 7;
p;
begin
  x := x + 1;
  writeln('Block: ', x)
end.
writeln('nach dem Punkt wird nichts gelesen')
