{ Primitive nodes: each row shows mat's result, position and length. }
var w: string; n: integer;

procedure show(caption: string; p: tpat; s: string);
var pos, l, r: integer;
begin
  r := mat(s, p, pos, l);
  writeln(caption, ': ', r, ' ', pos, ' ', l)
end;

begin
  show('literal', stri('ab'), 'xxxab');
  show('literal reserve', pat([stri('ab'), 1]), 'xxxab');
  show('empty literal', stri(''), '');
  show('any', any('xyz'), 'abcz');
  show('any set', any(['0'..'9']), 'ab7');
  show('any at end', pat([3, any('abc')]), 'abc');
  show('notany', notany('a'), 'aab');
  show('notany char', notany('a'), 'aaa');
  show('span', span('ab'), 'abba!');
  show('span empty', span('x'), 'abc');
  show('anyspan', anyspan('bb'), 'aabbc');
  show('anyspan empty set', anyspan([]), 'abc');
  show('span reserve', pat([span(digits), '5']), '12345');
  show('upto', upto(','), 'abc');
  show('upto comma', upto(','), 'ab,c');
  show('len', len(3), 'ab');
  show('len 2', len(2), 'abcd');
  show('tab', pat([1, tab(10, w)]), 'abc');
  writeln('  tab captured ', w);
  show('rtab', pat([2, rtab(0, w)]), 'abcd');
  writeln('  rem captured ', w);
  show('rtab 5', rtab(5), 'abcd');
  show('rem', pat(['b', rem(w)]), 'abcd');
  writeln('  rem captured ', w);
  show('lpos', pat([lpos(2), 'c']), 'abcabc');
  show('rpos', pat(['c', rpos(0)]), 'abcabc');
  show('rpos 1', pat([any('abc'), rpos(1)]), 'abcd');
  show('crlf', pat(['a', crlf]), 'xa'#13#10'b');
  show('crlf lf cr', pat(['a', crlf]), 'xa'#10#13'b');
  show('wordstart', pat([wordstart, 'b']), 'ab b');
  show('wordend', pat(['b', wordend]), 'bb ab');
  show('curs', pat(['c', curs(n)]), 'abcd');
  writeln('  cursor ', n);
  show('fail', fail, 'abc');
  show('fence alone', fence, 'abc');
  show('arb', pat([arb(2), 'd']), 'abcd');
end.
