{ The assignment trace of a record field shows the field's number, that of
  a pointer target the target's slot. }
type pair = record a: integer; b: string; c: integer end;
var r: pair; p: ^integer; x, y: integer;
begin
  p := @y;
  trace(10);
  r.c := 7;
  r.b := 'z';
  p^ := 3;
  trace(0);
  writeln(r.c, r.b, y)
end.
