{ Two ordinals compute as 32-bit integers, a real operand makes the whole
  operation real, characters are ordinals (compared and added by code). }
var i: integer; r: real; c: char; b: boolean;
begin
  writeln(7 div 2, ' ', -7 div 2, ' ', 7 mod 2, ' ', -7 mod 2, ' ', 7 mod -2, ' ', 7 div -2);
  writeln(7 / 2, ' ', 6 / 3, ' ', 1 / 3);
  writeln(2 + 0.5, ' ', 0.5 + 2, ' ', 3 - 0.5, ' ', 2 * 1.25, ' ', 5.0 / 2);
  writeln(1.5 < 2.5, ' ', 2.0 = 2, ' ', 3 = 3.0, ' ', 1.5 >= 2.5, ' ', 2 <> 2.5, ' ', 2.5 <= 2.5);
  writeln(2147483646 + 1, ' ', -2147483647 - 1, ' ', 46340 * 46340, ' ', 65536 * -32768);
  writeln(5 or 2, ' ', 0 or 6, ' ', 5 and 3, ' ', 4 and 2, ' ', 0 and 7, ' ', 12 or 0);
  writeln(not 0, ' ', not 7, ' ', not -1, ' ', 5 xor 3, ' ', true xor true, ' ', true xor false);
  writeln(3 < 4, ' ', 4 < 3, ' ', 3 <= 3, ' ', 3 >= 4, ' ', 3 <> 4, ' ', -3 > -4);
  c := 'b';
  writeln(c + c, ' ', 'a' + 'b', ' ', c > 'a', ' ', c = 'b', ' ', c - 'a', ' ', 'b' * 2);
  b := true;
  writeln(b + 1, ' ', b = 1, ' ', true < false, ' ', not b);
  i := -5; r := -2.5;
  writeln(-i, ' ', -r, ' ', - -i, ' ', -(i + 1), ' ', -'a');
  r := i;
  writeln(r, ' ', i * 1.0, ' ', i div 2 * 2 + i mod 2)
end.
