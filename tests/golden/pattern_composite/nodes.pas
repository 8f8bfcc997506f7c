{ Composite nodes and captures: mat's result, the matched text and the
  captured texts. }
var t, w, v, x: string; n: integer; p: tpat;

procedure show(caption: string; p: tpat; s: string);
var r: integer;
begin
  t := '';
  r := mat(s, p, t);
  writeln(caption, ': ', r, ' [', t, ']')
end;

begin
  show('arb then c', pat([arb, 'c']), 'abcabc');
  show('fence cuts', pat(['a', fence, 'b']), 'ac ab');
  show('arb abort', pat([arb, abort]), 'abc');
  show('alt retried', pat([alt(['a', 'ab']), 'c']), 'abc');
  show('greedy star', star('a', true), 'aaab');
  show('greedy star then a', pat([star('a', true), 'a']), 'aaab');
  show('lazy star', pat([star('a', false), 'b']), 'aaab');
  show('lazy opt', pat([opt('x', false), 'y']), 'xy');
  show('rep min 2', rep('a', 2, 0, true), 'a');
  show('rep max 2', rep('a', 0, 2, true), 'aaaa');
  show('plus', plus(any('ab')), 'xxabba');
  show('non', pat([non('a'), 1]), 'ab');
  show('non at a', pat([lpos(0), non('a')]), 'ab');
  show('look', look(stri('b'), w), 'aab');
  writeln('  look captured ', w);
  show('look prefix', look(stri('c'), stri('b'), false, w), 'abc');
  writeln('  look captured ', w);
  show('look prefix fails', look(stri('c'), stri('b'), false), 'abd');
  show('look at cursor', look(stri('c'), stri('b'), true), 'abc');
  v := 'y';
  p := cat(['x', 12, sv(v)]);
  show('cat', p, 'ax12yb');
  v := 'z';
  show('cat changed', p, 'ax12yb ax12z');
  show('sv', pat(['<', sv(v), '>']), '<y> <z>');
  n := 2;
  show('rtab iv', pat(['a', rtab(iv(n))]), 'abcd');
  { captures on elements keep the text of abandoned attempts }
  show('element capture', pat([any('ab', w), 'c']), 'abac');
  writeln('  captured ', w);
  show('pat capture', pat([pat(['a', 1], x), 'z']), 'abacaz');
  writeln('  captured ', x);
  show('alt capture', pat([alt(['b', 'a'], x), 'c']), 'abc');
  writeln('  captured ', x);
  show('star capture', pat([star(any('ab'), true, x), 'c']), 'abc');
  writeln('  captured ', x);
  show('plus capture', pat(['<', plus(notany('>'), x), '>']), '<abc>');
  writeln('  captured ', x);
  show('empty pat', pat([]), 'abc');
  show('empty alt', alt([]), 'abc');
  show('predefined number', number, 'abc 123 x');
  show('predefined blanks', pat(['a', blanks, 'b']), 'a   b');
  show('predefined name', name, '12 _x a_1 b');
end.
