{ pos finds the first occurrence (1-based, 0 when none); comparestr
  compares the texts case-sensitively by character code. }
var c: char;
begin
  writeln(pos('b', 'abc'), ' ', pos('x', 'abc'), ' ', pos('bc', 'abcbc'), ' ', pos('abc', 'ab'));
  writeln(pos('', 'abc'), ' ', pos('a', ''), ' ', pos('abc', 'abc'));
  c := 'c';
  writeln(pos(c, 'abcabc'));
  writeln(comparestr('a', 'b'), ' ', comparestr('b', 'a'), ' ', comparestr('abc', 'abc'));
  writeln(comparestr('ab', 'a'), ' ', comparestr('a', 'abcd'), ' ', comparestr('', ''));
  writeln(comparestr('a', 'A'), ' ', comparestr(#200, 'a'));
  writeln(comparestr(c, 'c'), ' ', comparestr(5, ''), ' ', comparestr(5, 'xy'));
  writeln(pos(1, 'abc'))
end.
