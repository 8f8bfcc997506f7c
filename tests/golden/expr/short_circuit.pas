{ "and" with a left operand of 0 and "or" with a left operand other than 0
  do not compute their right operand; otherwise each operand is computed
  exactly once. "and" binds tighter than ">": x > 0 and f(x) is
  x > (0 and f(x)), so f is not called whatever x holds. }
var x, calls: integer;
function f(n: integer): integer;
begin
  calls := calls + 1;
  write('f', n, ' ');
  result := n
end;
begin
  x := 0; calls := 0;
  writeln(x > 0 and f(x), ' ', x = 0 or f(x), ' ', 0 and f(1), ' ', 3 or f(2), ' calls=', calls);
  x := 2;
  writeln(x > 0 and f(x), ' calls=', calls);
  writeln(x = 0 or f(x), ' calls=', calls);
  if (f(1) > 0) and (f(2) > 0) then writeln('both, calls=', calls);
  if (f(0) > 0) and (f(3) > 0) then writeln('no') else writeln('one, calls=', calls);
  if (f(0) = 1) or (f(4) = 4) then writeln('both, calls=', calls);
  while (x > 0) and (f(x) > 0) do x := x - 1;
  writeln('x=', x, ' calls=', calls);
  writeln(f(5) and f(3), ' ', f(0) or f(6), ' calls=', calls)
end.
