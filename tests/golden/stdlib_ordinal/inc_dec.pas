{ inc and dec change the variable's own value: integers with and without
  a step, characters keep the low byte, enumerations are not range-checked. }
type farbe = (rot, gruen, blau);
var i: integer; c: char; f: farbe; r: real;
  a: array[1..3] of integer;
procedure bump(var x: integer);
begin
  inc(x, 10)
end;
begin
  i := 5;
  inc(i); writeln(i);
  inc(i, 3); writeln(i);
  dec(i); writeln(i);
  dec(i, 20); writeln(i);
  inc(i, -2); writeln(i);
  bump(i); writeln(i);
  a[2] := 7; inc(a[2], 2); writeln(a[2]);
  c := 'a'; inc(c); writeln(c);
  c := chr(255); inc(c); writeln(ord(c));
  c := chr(0); dec(c); writeln(ord(c));
  c := 'x'; inc(c, 258); writeln(c);
  f := gruen; inc(f); writeln(ord(f));
  inc(f); writeln(ord(f));
  { a real is no ordinal: reported, the run goes on }
  r := 1.5; inc(r); writeln(r);
  writeln('weiter');
  { a value that is no variable ends the run }
  inc(5);
  writeln('nicht erreicht')
end.
