{ An actual that is no variable is reported when the call binds it; the
  routine then works on a copy. }
var x: integer;
procedure plus100(var v: integer);
begin
  v := v + 100;
  writeln('innen ', v)
end;
begin
  x := 1;
  plus100(5);
  plus100(x + 1);
  writeln('x = ', x)
end.
