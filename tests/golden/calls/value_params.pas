{ Value parameters are independent copies: arrays and records deeply, so
  changes inside the routine do not reach the caller. }
type feld = array[1..3] of integer;
     paar = record n: integer; f: feld end;
var a: feld; p: paar; s: string; i: integer;
procedure aendere(v: feld; r: paar; t: string; k: integer);
begin
  v[1] := 99; r.n := 99; r.f[2] := 99; t := t + '?'; k := k + 1;
  writeln('innen: ', v[1], ' ', r.n, ' ', r.f[2], ' ', t, ' ', k)
end;
function summe(v: feld): integer;
var j: integer;
begin
  for j := 1 to 3 do result := result + v[j];
  v[1] := 0
end;
begin
  a[1] := 1; a[2] := 2; a[3] := 3;
  p.n := 5; p.f := a;
  s := 'text'; i := 7;
  aendere(a, p, s, i);
  writeln('aussen: ', a[1], ' ', p.n, ' ', p.f[2], ' ', s, ' ', i);
  writeln('summe = ', summe(a), ', a[1] = ', a[1])
end.
