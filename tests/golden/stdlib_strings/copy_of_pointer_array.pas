{ copy of an array of pointers: the copies point where the originals do. }
type pint = ^integer;
var x, y: integer; a, b: array[0..1] of pint;
begin
  x := 1; y := 2;
  a[0] := @x; a[1] := @y;
  b := copy(a, 0, 2);
  b[0]^ := 10;
  writeln(x, ' ', a[1]^, ' ', b[1]^)
end.
