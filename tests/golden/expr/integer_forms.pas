{ Integer expressions of every operand form (variable, literal, nested
  expression) on both sides, in assignments and conditions, give the same
  values as the general rules; operands that are no integers take the
  general rules. }
var a, b, c, x, n: integer; r: real; ch: char; s: string;
procedure viaparam(var p: integer; q: integer);
begin
  p := (p + q) * (q - 1) - p div 2;
  writeln('param ', p)
end;
begin
  a := 7; b := -3; c := 100;
  x := (a + b) * (c - a); writeln(x);
  x := 5 - (a * b); writeln(x);
  x := (c div a) mod (a - b); writeln(x);
  x := 2 * a + 3; writeln(x);
  x := (a mod 4) - (b mod 4); writeln(x);
  x := -7 div 2 + (-7 mod 2); writeln(x);
  x := ((a + 1) * (b + 1)) div ((c - 90) mod 7); writeln(x);
  writeln((a + b) < (c - a), ' ', 3 >= (b * b), ' ', (a = 7) + 1);
  n := 0; while (n * n) + 1 < c do n := n + 1; writeln(n);
  if (a - b) * 2 = 20 then writeln('twenty');
  x := 10; viaparam(x, a + 1); writeln(x);
  { operands that are no integers: the general rules }
  r := 2.5; writeln(r * (a + 1));
  ch := 'a'; writeln(ord(ch) + (a - 1));
  s := 'ab'; writeln(s + 'c');
  { the largest values still fit }
  x := (2147483647 - a) + 7; writeln(x);
  x := (-2147483647 - 1) div (a - 8); writeln('not reached ', x)
end.
