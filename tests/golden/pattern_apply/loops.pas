{ match, replace and matchall: their loops and options. }
var w, s: string; pa: arrayofinteger; ta: arrayofstring; i, n: integer;
begin
  writeln('[', match('abab', ['ab'], true, false, false, ','), ']');
  writeln('[', match('abab', ['ab']), ']');
  writeln('[', match('abc', [span('x')], true), ']');
  writeln('[', match('(a(b)c)', bal('/(/)'), true, true, false, '|'), ']');
  writeln('[', match('xaybxc', any('abc'), true, false, false, '-', 2), ']');
  writeln('[', match('abc', 'b'), ']');
  writeln(replace('abab', ['ab'], ['xy']));
  writeln(replace('abab', ['ab'], ['xy'], true));
  writeln(replace('ab', ['ab'], ['xab'], true));
  writeln(replace('xab', ['ab'], ['yy'], true, false, true));
  writeln(replace('abab', ['ab'], 'Z', true, false, false, 1));
  writeln(replace('a-b', ['-'], #10, true) = 'a'#10'b');
  writeln(replace('aaa', ['a'], ['b', 1, 'c'], true));
  writeln(replace('key=val', [span(letters, w), '='], ['<', sv(w), '>']));
  writeln(replace('abc', [span('x')], ['-'], true));
  writeln(replace('abc', pat([]), ['.'], true));
  writeln(replace('aXbX', ['X'], ['Y'], true, true));
  anchor(1);
  writeln(replace('xab', ['ab'], ['yy'], true), ' (global anchor ignored)');
  anchor(0);
  n := matchall('abab', ['ab'], pa, ta);
  writeln(n, ' ', pa[0], ' ', pa[1], ' ', ta[0], ' ', ta[1]);
  n := matchall('abab', 1, ['ab'], ta);
  writeln(n, ' ', ta[0]);
  n := matchall('a1b22c', span(digits), pa, ta);
  write(n);
  for i := 0 to n - 1 do write(' ', pa[i], ':', ta[i]);
  writeln;
  n := matchall('xyz', ['q'], pa, ta);
  writeln(n, ' ', pa[0], ' ', ta[0], ' (unchanged)');
  n := matchall('(a)(b(c))', bal('/(/)'), ta);
  writeln(n, ' ', ta[0], ' ', ta[1]);
  writeln(replace('ab ab', [wordstart, 'ab'], ['xab'], true));
  writeln(replace('aaa', [lpos(1), 'a'], ['X'], true));
  writeln(replace('abc', [tab(2)], ['<>'], true));
  writeln(replace('a b', [wordend], ['|'], true));
  { a recursive replacement that keeps producing matches ends the run }
  writeln(replace('s', ['s'], ['ss'], false, true));
  writeln('not reached');
end.
