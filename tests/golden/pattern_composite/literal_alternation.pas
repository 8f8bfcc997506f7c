{ An alternation of literals takes the first alternative in list order
  that lets the whole pattern match, whatever their lengths, as an
  alternation with other patterns among its alternatives does (the second
  column: the same words, one of them written as a list). }
var p, l, q, k: integer; t: string;

procedure both(caption, s: string; a, b: tpat);
begin
  writeln(caption, ': ', mat(s, a, p, l), ' ', p, ' ', l, ' | ', mat(s, b, q, k), ' ', q, ' ', k)
end;

begin
  both('first listed wins', 'xabcd', alt(['ab', 'abcd', 'abc']), alt([pat(['ab']), 'abcd', 'abc']));
  both('retried for the rest', 'xabcd!', pat([alt(['ab', 'abcd', 'abc']), '!']),
       pat([alt([pat(['ab']), 'abcd', 'abc']), '!']));
  both('retried in order', 'abcd', pat([alt(['abcd', 'a', 'abc', 'ab']), 'cd']),
       pat([alt([pat(['abcd']), 'a', 'abc', 'ab']), 'cd']));
  both('leftmost start', 'zzbcabc', alt(['abc', 'bc']), alt([pat(['abc']), 'bc']));
  both('room for the rest', 'abcab', pat([alt(['abcab', 'abc', 'a']), len(2)]),
       pat([alt([pat(['abcab']), 'abc', 'a']), len(2)]));
  both('same word twice', 'aa', pat([alt(['a', 'a', 'aa']), rpos(0)]), pat([alt([pat(['a']), 'a', 'aa']), rpos(0)]));
  both('none', 'xyz', alt(['ab', 'yy', 'zx']), alt([pat(['ab']), 'yy', 'zx']));
  ignorecase(1);
  both('ignoring case', 'xÄPFEL Apfel', alt(['äpfel', 'apf']), alt([pat(['äpfel']), 'apf']));
  ignorecase(0);
  both('exact case', 'xÄPFEL Apfel', alt(['äpfel', 'Apf']), alt([pat(['äpfel']), 'Apf']));
  writeln('capture: ', mat('--beta--', alt(['alpha', 'beta'], t), p, l), ' ', p, ' ', l, ' [', t, ']')
end.
