{ Records whose pointer fields point at their own fields are freed with the
  routine's frame (the sanitizer build reports anything left behind). }
type cell = record n: integer; p: ^integer end;
  two = record a: integer; p, q: ^integer end;
var i, total: integer; keep: ^integer;
procedure work(k: integer);
var c: cell; t: two; cells: array[0..1] of cell;
begin
  c.p := @c.n;
  c.p^ := k;
  t.p := @t.a; t.q := @t.a; t.q^ := 1;
  cells[0].p := @cells[1].n; cells[1].p := @cells[1].n; cells[0].p^ := 2;
  total := total + c.n + t.p^ + cells[1].n;
  if k = 3 then keep := c.p
end;
begin
  total := 0;
  for i := 1 to 1000 do work(i);
  writeln(total);
  { a pointer that outlives the frame keeps its target alive }
  writeln(keep^)
end.
