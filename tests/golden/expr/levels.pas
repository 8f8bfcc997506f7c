{ Three levels (relational, adding, multiplying), each left-associative;
  unary "-" and "not" apply to the factor that follows them. }
var a, b, c: integer;
begin
  a := 10; b := 3; c := 2;
  writeln(a - b - c, ' ', a - (b - c), ' ', 100 div 10 div 5, ' ', 2 * 3 mod 4, ' ', 20 mod 7 * 2);
  writeln(a < b = c, ' ', a < b = 0, ' ', 1 < 2 < 3, ' ', 3 > 2 > 1, ' ', 1 = 1 = 1);
  writeln(not 0 and 5, ' ', not (0 and 5), ' ', not 1 = 0, ' ', -b * c, ' ', -(b * c), ' ', - b - c);
  writeln(2 + 3 * 4, ' ', (2 + 3) * 4, ' ', a - b * c + 1, ' ', 1 + - 2, ' ', 2 * - 3, ' ', a div - b);
  writeln(b or 0 + c, ' ', 1 + 2 or 4, ' ', 6 and 3 + 1, ' ', 5 xor 1 + 1, ' ', 7 not 0, ' ', 7 not 5);
  writeln(((a)), ' ', (a + b) * (a - b), ' ', -(-(-a)), ' ', not not 7);
  { a leading "+" adds its term to nothing }
  writeln(+5, ' ', + a * b, ' ', (+ c))
end.
