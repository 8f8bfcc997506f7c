{ `result` has the function's result type, records and arrays included;
  each call starts from a fresh default result. }
type paar = record a, b: integer end;
     feld = array[1..3] of string;
var p, q: paar; f: feld;
function mk(x: integer): paar;
begin
  if x > 0 then begin
    result.a := x; result.b := x * 2
  end
end;
function mkf: feld;
begin
  result[1] := 'eins'; result[3] := 'drei'
end;
begin
  p := mk(4);
  q := mk(0);
  writeln(p.a, ' ', p.b, ' ', q.a, ' ', q.b);
  f := mkf;
  writeln(f[1], ' [', f[2], '] ', f[3])
end.
