{ Negative counts fail, repetitions of empty matches end, a lazy
  repetition never looks past the end, abort fails the whole match. }
var t: string; n: integer;

procedure show(caption: string; p: tpat; s: string);
var r: integer;
begin
  t := '';
  r := mat(s, p, t);
  writeln(caption, ': ', r, ' [', t, ']')
end;

begin
  show('len -1', len(-1), 'abc');
  show('arb -1', arb(-1), 'abc');
  show('tab -1', tab(-1), 'abc');
  show('rtab -1', rtab(-1), 'abc');
  show('lpos -1', lpos(-1), 'abc');
  show('rpos -1', rpos(-1), 'abc');
  show('item -2', pat([-2]), 'abc');
  show('star of empty', star(span('x'), true), 'abc');
  show('lazy star of empty', pat([star(span('x'), false), 'b']), 'abc');
  show('plus of opt', plus(opt('a', true), true), 'aab');
  show('rep 2 of opt', rep(opt('a', true), 2, 0, true), 'b');
  show('lazy len before fail', pat([star(len(1), false), 'z']), 'abc');
  show('lazy arb before fail', pat([star(arb(1), false), 'z']), 'abc');
  show('abort in star', star(alt(['a', abort]), true), 'abc');
  show('abort in non', pat(['a', non(abort)]), 'abc');
  show('abort in look', pat(['a', look(abort)]), 'abc');
  show('abort later', pat(['b', abort]), 'abc');
  show('ok before abort', alt(['a', abort]), 'abc');
  show('fence passed', pat(['a', fence, 'b']), 'xab');
  show('fence in alt', pat([alt([pat(['a', fence]), 'ab']), 'c']), 'abc');
end.
