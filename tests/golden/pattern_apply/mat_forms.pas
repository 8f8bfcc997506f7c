{ The forms of mat: start cursor, outputs, literals. }
var p, l: integer; t: string;
begin
  writeln(mat('abcd', 'bc', p), ' ', p);
  writeln(mat('abcd', 'b', p), ' ', p);
  writeln(mat('ab'#10'cd', #10, p), ' ', p);
  writeln(mat('abcd', ['c']));
  writeln(mat('abcd', pat(['x'])));
  t := 'old';
  writeln(mat('abcd', ['bc'], t), ' ', t);
  writeln(mat('abcd', ['x'], t), ' ', t);
  writeln(mat('abcd', ['cd'], p, t), ' ', p, ' ', t);
  writeln(mat('abcd', ['cd'], p, l), ' ', p, ' ', l);
  p := 7; l := 7;
  writeln(mat('abcd', ['x'], p, l), ' ', p, ' ', l);
  writeln(mat('abab', 2, ['ab'], p, l), ' ', p, ' ', l);
  writeln(mat('abab', 3, ['ab'], p, l), ' ', p, ' ', l);
  writeln(mat('abab', 9, ['ab'], p, l), ' ', p, ' ', l);
  writeln(mat('', pat([]), p, l), ' ', p, ' ', l);
  writeln(mat('a'#0'b'#200, [#0, 'b', any([#200])], p, l), ' ', p, ' ', l);
  anchor(1);
  writeln(mat('xab', 'ab', p), ' ', p, ' anchored');
  writeln(mat('xab', 1, ['ab'], p, l), ' ', p, ' ', l, ' anchored at 1');
  anchor(0);
  ignorecase(1);
  writeln(mat('STRA'#223'E', 'stra'#223'e', p), ' ', p);
  writeln(mat('xA', any('a'#228), p, l), ' ', p);
  writeln(mat(#196'b', any(#228'x'), p, l), ' ', p);
  ignorecase(0);
  writeln(mat('xA', any('a'#228), p, l), ' ', p);
end.
