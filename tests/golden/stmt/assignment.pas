{ An assignment stores an independent value: later changes to the source
  or to the target, in place or by "s := s + x", are never seen by the
  other variable. }
type rec = record n: integer; t: string end;
var s, t: string; c: char; x, y, i: integer; a: arrayofstring; r1, r2: rec;
procedure addto(var v: string; var k: integer);
begin
  v := v + '!';
  k := k + 1
end;
function total(n: integer): integer;
var k: integer;
begin
  result := 0;
  for k := 1 to n do result := result + k
end;
begin
  s := 'ab'; t := s;
  c := 'd';
  s := s + 'c'; s := s + c;
  writeln(s, ' ', t);
  t := s; s := s + 'e';
  writeln(s, ' ', t);
  s := s + 1;
  writeln(s);
  s := 'x' + s;
  writeln(s);
  x := 1; y := x; x := x + 1; x := x * 10;
  writeln(x, ' ', y);
  y := x; x := x - 5;
  writeln(x, ' ', y);
  addto(s, x); addto(t, y);
  writeln(s, ' ', t, ' ', x, ' ', y);
  a[0] := 'pp'; a[0] := a[0] + 'q'; a[1] := a[0]; a[1] := a[1] + 'r';
  writeln(a[0], ' ', a[1]);
  r1.n := 1; r1.t := 'one'; r2 := r1; r2.n := r2.n + 1; r2.t := r2.t + '+';
  writeln(r1.n, r1.t, ' ', r2.n, r2.t);
  writeln(total(4), ' ', total(0));
  for i := 1 to 3 do s := s + '.';
  writeln(s)
end.
