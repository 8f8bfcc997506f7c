{ Arrays of integers: every way in and out of an element gives the same
  values, before and after an element was passed on by reference. }
type row = array[1..3] of integer;
  grid = array[1..2] of row;
  holder = record n: integer; r: row end;
var a, b: row; g: grid; h: holder; d: arrayofinteger; p: ^integer;
  i, s: integer;
procedure bump(var x: integer);
begin x := x + 100 end;
procedure change(r: row);
begin r[1] := -1; writeln('inside ', r[1], ' ', r[2], ' ', r[3]) end;
procedure changevar(var r: row);
begin r[2] := r[2] * 2 end;
procedure show(r: row);
begin writeln(r[1], ' ', r[2], ' ', r[3]) end;
function touch: integer;
begin a[1] := 555; result := 0 end;
begin
  for i := 1 to 3 do a[i] := i * 10;
  show(a);
  { a copy is independent in both directions }
  b := a; b[1] := 1; a[3] := 3;
  show(a); show(b);
  { a value parameter is a copy, a variable parameter is the array }
  change(a); show(a);
  changevar(a); show(a);
  { an element read before a call changes it keeps the value read }
  a[1] := 10; writeln(a[1], ' ', touch(), ' ', a[1]);
  { an element passed by reference, then read and written on the fast path }
  bump(a[2]); show(a);
  a[2] := a[2] + 1; s := 0; for i := 1 to 3 do s := s + a[i]; writeln(s);
  { a pointer to an element sees later changes, and changes the element }
  p := @b[3]; p^ := 42; show(b); b[3] := 7; writeln(p^);
  { copy gives new elements }
  d := copy(a, 1, 2); d[0] := 0; writeln(length(d), ' ', d[0], ' ', d[1]); show(a);
  { nested arrays and records }
  for i := 1 to 3 do begin g[1][i] := i; g[2][i] := -i end;
  g[2] := g[1]; g[1][1] := 9; show(g[1]); show(g[2]);
  h.r[2] := 5; h.r := a; h.r[3] := 0; show(h.r); show(a);
  { a dynamic array grows with zeros }
  setlength(d, 4); d[3] := 8; writeln(d[0], d[1], d[2], d[3]);
  { beyond the bounds is still reported }
  i := 4; writeln(a[i])
end.
