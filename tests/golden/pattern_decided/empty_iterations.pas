{ Repetitions whose operand can match the empty string: an empty iteration
  that is retried into a longer match lets the loop go on, empty iterations
  count toward the least count, and the search still ends. }
var p, l: integer;

procedure show(caption, s: string; pt: tpat);
begin
  writeln(caption, ': ', mat(s, pt, p, l), ' ', p, ' ', l)
end;

begin
  show('lazy star of lazy opt', 'aab', pat([lpos(0), star(opt('a', false), false), 'b']));
  show('lazy star of empty or ab', 'abab', pat([lpos(0), star(alt(['', 'ab']), false), rpos(0)]));
  show('lazy rep 2 of empty or a', 'aa', pat([lpos(0), rep(alt(['', 'a']), 2, 0, false), rpos(0)]));
  show('two empty iterations', 'xy', pat([rep(alt(['', 'a']), 2, 0, false)]));
  show('two empty runs', 'xy', pat([rep(span('q'), 2, 3, false)]));
  show('two empty runs, greedy', 'xy', pat([rep(span('q'), 2, 3, true)]));
  show('lazy star of empty run, no b', 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa', pat([star(span('x'), false), 'b']));
  show('greedy star of empty or a', 'aaab', pat([star(alt(['', 'a']), true), 'b']))
end.
