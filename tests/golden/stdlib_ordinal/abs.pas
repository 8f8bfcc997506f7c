{ abs keeps the argument's type; the smallest integer overflows. }
var i: integer; r: real;
begin
  i := -7; r := -2.25;
  writeln(abs(i), ' ', abs(7), ' ', abs(0));
  writeln(abs(r), abs(2.5));
  writeln(abs(-2147483647));
  { not a number: reported, no value }
  writeln(abs('x'));
  i := -2147483647 - 1;
  writeln(abs(i))
end.
