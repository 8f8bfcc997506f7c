{ Operand classes that no rule takes are reported while running; the run
  goes on with the stated fallback (nothing, the real 0.0 or the integer 0),
  and an assignment of nothing leaves its target as it was. }
var i: integer; v: charset; s: string;
procedure p;
begin
end;
begin
  i := 5; s := 'abc'; v := ['a'];
  i := -s;
  i := 3 + 'ab';
  i := 'ab' + 3;
  i := v + 1;
  s := v + 'x';
  writeln(i, s);
  { a procedure yields nothing, which on the left counts as 0 }
  writeln(p + 1, ' ', p - 1);
  writeln(v < v, ' ', v > v, ' ', v / v, ' ', v div v);
  writeln(3 in 5, ' ', 1.5 div 2, ' ', 7 mod 2.0, ' ', not 1.5, ' ', 1 or 1.5);
  writeln(1.5 + 'a', ' ', true + 0.5, ' ', 'b' * 1.0, ' ', s + 1.5);
  writeln(0.5 and 1);
  writeln('not reached')
end.
