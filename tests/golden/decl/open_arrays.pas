{ `array of string` and `array of integer` are the open array types; they
  start at index 0 and grow when an element beyond the end is written. }
type woerter = array of string;
var w: woerter;
    z: array of integer;
procedure zeige(x: array of string; n: integer);
var k: integer;
begin
  for k := 0 to n - 1 do write(x[k], ' ');
  writeln
end;
function summe(x: array of integer; n: integer): integer;
var k: integer;
begin
  for k := 0 to n - 1 do result := result + x[k]
end;
begin
  w[0] := 'null'; w[1] := 'eins'; w[2] := 'zwei';
  zeige(w, 3);
  z[0] := 5; z[1] := 6; z[2] := 7;
  writeln(summe(z, 3))
end.
