{ A 10 MB one-line subject with arb, repetitions, bal and sbal: the
  matcher keeps its state on the heap, not on the C++ stack. Matches that
  fail are tried at the first position only (anchor). }
var s, t: string; p, l, i: integer; ta: arrayofstring;
begin
  s := dupestring('ab', 5000000);
  writeln(mat(s, [arb, 'ab', rpos(0)], p, l), ' ', p, ' ', l);
  writeln(mat(s, [star(any('ab'), true), rpos(0)], p, l), ' ', p, ' ', l);
  writeln(mat(s, [plus('ab', true), rpos(0)], p, l), ' ', p, ' ', l);
  writeln(mat(s, [rep(len(2), 0, 0, true), rpos(0)], p, l), ' ', p, ' ', l);
  writeln(mat(s, [sbal('/(/)'), 'b', rpos(0)], p, l), ' ', p, ' ', l);
  anchor(1);
  writeln(mat(s, [sbal('/(/)'), 'x'], p, l), ' ', p, ' ', l);
  writeln(mat(s, [arb, 'x'], p, l), ' ', p, ' ', l);
  anchor(0);
  s := dupestring('(', 5000000) + dupestring(')', 5000000);
  writeln(mat(s, bal('/(/)'), p, l), ' ', p, ' ', l);
  writeln(mat(s, [lpos(0), sbal('/(/)'), rpos(0)], p, l), ' ', p, ' ', l);
  anchor(1);
  writeln(mat(s, [find('x')], p, l), ' ', p, ' ', l);
  anchor(0);
  s := dupestring('(a)', 1000000);
  writeln(matchall(s, bal('/(/)'), ta), ' ', ta[999999]);
  writeln(length(replace(s, ['(a)(a)', rpos(0)], ['bb'], true)));
  writeln(length(replace(s, ['a'], ['bb'], true)));
end.
