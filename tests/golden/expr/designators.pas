{ Selectors chain left to right: a[i, j] is a[i][j], r.f a field, p^ the
  pointer's target; s[i] of a string is one character and ends the
  designator. }
type row = array[1..3] of integer;
     grid = array[1..2] of row;
     pair = record name: string; nums: row end;
     pint = ^integer;
var g: grid; r: pair; rs: array[0..1] of pair; s: string; x: integer; p: pint; i, j: integer;
begin
  for i := 1 to 2 do
    for j := 1 to 3 do g[i, j] := i * 10 + j;
  writeln(g[1, 2], ' ', g[2][3], ' ', g[2, 1] + g[1][1]);
  r.name := 'erste'; r.nums[2] := 42;
  rs[1] := r; rs[1].name := 'zweite'; rs[1].nums[3] := rs[1].nums[2] + 1;
  writeln(r.name, ' ', r.nums[2], ' ', r.nums[3], ' ', rs[1].name, ' ', rs[1].nums[3]);
  writeln(r.name[1], rs[1].name[2 + 1], ' ', rs[1].name[1] = 'z');
  s := 'abc'; x := 2;
  writeln(s[x], s[x + 1], ' ', s[1] < s[2], ' ', s[3] + s[3], ' ', s[1] + 'x');
  p := @x; p^ := p^ * 21;
  writeln(x, ' ', p^)
end.
