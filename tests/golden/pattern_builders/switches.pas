{ The switch setters: anchoring, letter case, the default greediness
  (read when a repetition is built). }
var p, l: integer; t: string; before, after: tpat;
begin
  doanchorglb(true);
  writeln(mat('xab', ['ab'], p, l), ' ', p, ' (anchored)');
  doanchorglb(0);
  writeln(mat('xab', ['ab'], p, l), ' ', p);
  doanchorglb('xy');
  writeln(mat('xab', ['ab'], p, l), ' ', p, ' (a string switches anchoring off)');
  anchor(5);
  writeln(mat('xab', ['ab'], p, l), ' ', p, ' (anchored)');
  anchor(0);
  before := star('a');
  greedy(0);
  after := star('a');
  greedy(1);
  writeln(mat('aab', [before, 'b'], t), ' ', t);
  writeln(mat('aab', [lpos(0), after], t), ' [', t, '] (lazy: fewest first)');
  writeln(mat('aab', [lpos(0), after, 'b'], t), ' ', t);
  writeln(mat('aab', [lpos(0), before], t), ' [', t, '] (greedy)');
  ignorecase(1);
  writeln(mat('ABC', ['b', any('cx')], t), ' ', t);
  ignorecase(0);
  writeln(mat('ABC', ['b', any('cx')], t), ' ', t);
  writeln(mat('  b', [span('  '), 'b'], t), ' [', t, ']');
  writeln(mat('xyz', pat('abc', t), t), ' ', t);
end.
